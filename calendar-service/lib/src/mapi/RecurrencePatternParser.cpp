#include "calendar_service/mapi/RecurrencePatternParser.h"

#include "CivilDate.h"
#include "calendar_service/mapi/PropValue.h"
#include "calendar_service/mapi/TimezoneParser.h"

#include <algorithm>

namespace calendar_service::mapi {

using namespace recur;

namespace {

// FileTime arithmetic wraps modulo 2^64 like the stored unsigned values it works on; a damaged blob
// can only give a wrong time, never an overflow.
FileTime plusMinutes(FileTime time, std::int64_t minutes)
{
    return time + static_cast<std::uint64_t>(minutes) * kFileTimePerMinute;
}

FileTime fromBlobMinutes(std::uint32_t minutes) { return FileTime(minutes) * kFileTimePerMinute; }

bool fallsOn(std::uint32_t blobMinutes, FileTime day) { return civil::midnight(fromBlobMinutes(blobMinutes)) == day; }

// Months since January 1601 of a time's date; 0 when it has no calendar date.
std::uint32_t monthIndex(FileTime time)
{
    if (!civil::convertible(time))
        return 0;
    const civil::Date date = civil::dateOf(time);
    return static_cast<std::uint32_t>(date.year * 12 + date.month - 19213);
}

bool hasWeekday(std::uint32_t daysOfWeek, int weekday) { return (daysOfWeek >> weekday) & 1u; }

} // namespace

struct RecurrencePatternParser::Today {
    std::int32_t offset = 0; // minutes from UTC to the appointment's local time
    FileTime localNow = 0;
    FileTime midnight = 0;   // local midnight of today; 0 when localNow has no date
    int weekday = 0;         // of today, 0 Sunday
    civil::Date date;        // of today
};

std::shared_ptr<std::vector<RecurringData>> RecurrencePatternParser::getRecurringData(
    const SPropValue* recurrence, const SPropValue* definition, const SPropValue* structure, FileTime nowUtc,
    std::int32_t descriptionOffset)
{
    auto occurrences = std::make_shared<std::vector<RecurringData>>();
    if (!isBlob(recurrence))
        return occurrences;
    const BlobView blob = blobOf(*recurrence);
    parseBlob(blob.data, blob.size);

    Today today;
    today.offset = TimezoneParser(m_clock).getOffsetMinutes(definition, structure, descriptionOffset);
    today.localNow = plusMinutes(nowUtc, today.offset);
    today.midnight = civil::midnight(today.localNow);
    const auto days = static_cast<std::int64_t>(today.midnight / kFileTimePerDay);
    today.weekday = civil::weekdayFromDays(days);
    today.date = civil::dateFromDays(days);

    const auto isToday = [&](const blockDword& date) { return fallsOn(date.getData(), today.midnight); };
    const auto& pattern = RecurrencePattern;
    const bool modified = std::any_of(pattern.ModifiedInstanceDates.begin(), pattern.ModifiedInstanceDates.end(), isToday);
    const bool deleted = std::any_of(pattern.DeletedInstanceDates.begin(), pattern.DeletedInstanceDates.end(), isToday);

    // A changed occurrence replaces today's regular one, even when today is also deleted.
    if (modified) {
        exceptionOccurrence(today, *occurrences);
        return occurrences;
    }
    if (deleted)
        return occurrences;

    // Both the first and the last day belong to the series.
    const FileTime first = fromBlobMinutes(pattern.StartDate.getData());
    const FileTime last = (FileTime(pattern.EndDate.getData()) + 1439) * kFileTimePerMinute;
    if (today.localNow < first || today.localNow > last)
        return occurrences;

    seriesOccurrence(today, *occurrences);
    return occurrences;
}

bool RecurrencePatternParser::seriesOccurrence(const Today& today, std::vector<RecurringData>& out) const
{
    switch (RecurrencePattern.RecurFrequency.getData()) {
    case IDC_RCEV_PAT_ORB_DAILY:
        return dailyOccurrence(today, out);
    case IDC_RCEV_PAT_ORB_WEEKLY:
        return weeklyOccurrence(today, out);
    case IDC_RCEV_PAT_ORB_MONTHLY:
    case IDC_RCEV_PAT_ORB_YEARLY: // its period counts months as well
        return monthlyOccurrence(today, out);
    default:
        return false;
    }
}

// Daily periods count minutes; FirstDateTime is the series' first day modulo the period.
bool RecurrencePatternParser::dailyOccurrence(const Today& today, std::vector<RecurringData>& out) const
{
    const auto& pattern = RecurrencePattern;
    const std::uint64_t period = pattern.Period.getData();
    if (period == 0)
        return false;
    const std::uint64_t todayMinutes = today.midnight / kFileTimePerMinute;
    if ((todayMinutes - pattern.FirstDateTime.getData()) % period != 0)
        return false;
    if (pattern.PatternType.getData() == rptWeek
        && !hasWeekday(pattern.PatternTypeSpecific.WeekRecurrencePattern.getData(), today.weekday))
        return false;
    out.push_back(makeOccurrence(today, StartTimeOffset.getData(), EndTimeOffset.getData(), {}, {}, false));
    return true;
}

// Weekly periods count weeks; FirstDateTime is the first day (FirstDOW) of the series' first week
// modulo the period in minutes.
bool RecurrencePatternParser::weeklyOccurrence(const Today& today, std::vector<RecurringData>& out) const
{
    const auto& pattern = RecurrencePattern;
    const std::uint64_t period = std::uint64_t(pattern.Period.getData()) * 10080;
    if (period == 0)
        return false;
    std::int64_t back = std::int64_t(today.weekday) - std::int64_t(pattern.FirstDOW.getData());
    if (back < 0)
        back += 7;
    const FileTime weekStart = plusMinutes(today.midnight, -back * 1440);
    if ((weekStart / kFileTimePerMinute - pattern.FirstDateTime.getData()) % period != 0)
        return false;
    if (pattern.PatternType.getData() != rptWeek
        || !hasWeekday(pattern.PatternTypeSpecific.WeekRecurrencePattern.getData(), today.weekday))
        return false;
    out.push_back(makeOccurrence(today, StartTimeOffset.getData(), EndTimeOffset.getData(), {}, {}, false));
    return true;
}

// Monthly and yearly periods count months; FirstDateTime lies in the series' first month modulo
// the period.
bool RecurrencePatternParser::monthlyOccurrence(const Today& today, std::vector<RecurringData>& out) const
{
    const auto& pattern = RecurrencePattern;
    const std::uint32_t period = pattern.Period.getData();
    if (period == 0)
        return false;
    if ((monthIndex(today.localNow) - monthIndex(fromBlobMinutes(pattern.FirstDateTime.getData()))) % period != 0)
        return false;

    const auto& specific = pattern.PatternTypeSpecific;
    const int lastDay = civil::daysInMonth(today.date.year, today.date.month);
    bool matches = false;
    switch (pattern.PatternType.getData()) {
    case rptMonth:
    case rptMonthEnd:
    case rptHjMonth:
    case rptHjMonthEnd: {
        // A day past the month's end (31 in April, 30 in February) falls on the month's last day.
        const std::uint32_t day = specific.MonthRecurrencePattern.getData();
        matches = day != 0 && std::uint32_t(today.date.day) == std::min<std::uint32_t>(day, lastDay);
        break;
    }
    case rptMonthNth:
    case rptHjMonthNth: {
        // The N-th day of the month whose weekday is in the mask; N 5 is the last such day.
        const std::uint32_t mask = specific.MonthNthRecurrencePattern.DayOfWeek.getData();
        const std::uint32_t n = specific.MonthNthRecurrencePattern.N.getData();
        if (!hasWeekday(mask, today.weekday) || n < 1 || n > 5)
            break;
        const int firstWeekday = (today.weekday - (today.date.day - 1) % 7 + 7) % 7;
        const auto matchesDay = [&](int day) { return hasWeekday(mask, (firstWeekday + day - 1) % 7); };
        if (n == 5) {
            matches = true;
            for (int day = today.date.day + 1; day <= lastDay; ++day)
                matches = matches && !matchesDay(day);
        } else {
            std::uint32_t rank = 0;
            for (int day = 1; day <= today.date.day; ++day)
                rank += matchesDay(day);
            matches = rank == n;
        }
        break;
    }
    default:
        break;
    }
    if (!matches)
        return false;
    out.push_back(makeOccurrence(today, StartTimeOffset.getData(), EndTimeOffset.getData(), {}, {}, false));
    return true;
}

// The first exception that starts today, with its own times, texts and body flag.
bool RecurrencePatternParser::exceptionOccurrence(const Today& today, std::vector<RecurringData>& out) const
{
    for (std::size_t i = 0; i < ExceptionInfo.size(); ++i) {
        const auto& exception = ExceptionInfo[i];
        if (!fallsOn(exception.StartDateTime.getData(), today.midnight))
            continue;
        const std::uint16_t flags = exception.OverrideFlags.getData();
        const recur::ExtendedException* extended = i < ExtendedException.size() ? &ExtendedException[i] : nullptr;
        std::u16string subject = (flags & ARO_SUBJECT) && extended ? extended->WideCharSubject.getData() : u"";
        std::u16string location = (flags & ARO_LOCATION) && extended ? extended->WideCharLocation.getData() : u"";
        const std::uint32_t meetingType = (flags & ARO_MEETINGTYPE) ? exception.MeetingType.getData() : 0;
        if (meetingType & asfCancelled)
            return false;
        const auto minutesAfterMidnight = [&](std::uint32_t blobMinutes) {
            return static_cast<std::int64_t>((fromBlobMinutes(blobMinutes) - today.midnight) / kFileTimePerMinute);
        };
        out.push_back(makeOccurrence(today, minutesAfterMidnight(exception.StartDateTime.getData()),
                                     minutesAfterMidnight(exception.EndDateTime.getData()), std::move(subject),
                                     std::move(location), flags & ARO_EXCEPTIONAL_BODY));
        return true;
    }
    return false;
}

// Start and end are minutes after today's local midnight; the occurrence is placed on the UTC
// time line by the zone's offset, so its UTC date may differ from the local one.
RecurringData RecurrencePatternParser::makeOccurrence(const Today& today, std::int64_t start, std::int64_t end,
                                                      std::u16string subject, std::u16string location,
                                                      bool hasExceptionalBody) const
{
    RecurringData occurrence;
    occurrence.startTime = plusMinutes(today.midnight, start - today.offset);
    occurrence.endTime = plusMinutes(occurrence.startTime, end - start);
    occurrence.subject = std::move(subject);
    occurrence.location = std::move(location);
    occurrence.hasExceptionalBody = hasExceptionalBody;
    return occurrence;
}

} // namespace calendar_service::mapi
