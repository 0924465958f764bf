#include "CivilDate.h"

namespace calendar_service::mapi::civil {

namespace {

// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDaysTo1970 = 134774;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

// The era arithmetic works on 400-year cycles with years starting in March, so that the leap day
// is the last day of its year.
std::int64_t daysFromDate(std::int64_t year, int month, int day)
{
    year -= month <= 2;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468 + kDaysTo1970;
}

Date dateFromDays(std::int64_t days)
{
    const std::int64_t z = days - kDaysTo1970 + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    Date date;
    date.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    date.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2);
    return date;
}

int weekdayFromDays(std::int64_t days)
{
    const std::int64_t monday = 1;
    return static_cast<int>(((days % 7) + 7 + monday) % 7);
}

int daysInMonth(std::int64_t year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

bool convertible(FileTime time) { return time < (FileTime(1) << 63); }

FileTime midnight(FileTime time)
{
    if (!convertible(time))
        return 0;
    return time / kFileTimePerDay * kFileTimePerDay;
}

Date dateOf(FileTime time) { return dateFromDays(static_cast<std::int64_t>(time / kFileTimePerDay)); }

std::int64_t millisecondsOf(const LocalDateTime& time)
{
    const std::int64_t days = daysFromDate(time.year, time.month, time.day);
    return ((days * 24 + time.hour) * 60 + time.minute) * 60'000 + std::int64_t(time.second) * 1000
           + time.millisecond;
}

} // namespace calendar_service::mapi::civil
