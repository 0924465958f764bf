/*
 * Formats log lines in a stack buffer with plain arithmetic and hands them to registered
 * descriptors through write, for use from a signal handler. Ordinary code prepares the state
 * beforehand: it enters descriptors with their layouts in a small table and stores the UTC offset.
 * The signal-time writer reads both through atomics, takes the time once and formats the line anew
 * for each occupied slot. File lines carry local time, console lines a weekday and UTC.
 */
#include "lol/SignalSafeLine.h"

#include "lol/Levels.h"

#include <atomic>
#include <cerrno>
#include <ctime>

#include <unistd.h>

namespace lol {

namespace {

// The table never grows: when no slot is free, a further descriptor is dropped without notice.
constexpr int kSlots = 8;
// A slot holds fd * 4 + layout, or -1 when free.
std::atomic<long> g_slots[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};
std::atomic<long> g_utcOffset{0};

// Appends within a fixed buffer, keeping one byte for the terminator.
struct Line {
    char* out;
    std::size_t size;
    std::size_t length = 0;
    void add(char c)
    {
        // What does not fit is dropped silently, so callers need not check the remaining room.
        if (length + 1 < size)
            out[length++] = c;
    }
    void add(const char* text)
    {
        for (; text && *text; ++text)
            add(*text);
    }
    void number(long value, int digits) // zero-padded to at least `digits`
    {
        char reversed[24];
        int n = 0;
        // Negated as unsigned, because the lowest long has no positive counterpart and negating it
        // directly would overflow.
        unsigned long rest = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            reversed[n++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest && n < 20);
        // Digits are collected from the last to the first and added in reverse: 42 with 3 digits
        // is stored as 2, 4, 0 and comes out as "042".
        while (n < digits)
            reversed[n++] = '0';
        if (value < 0)
            add('-');
        while (n)
            add(reversed[--n]);
    }
};

// The calendar date of a day count since 1970-01-01 (proleptic Gregorian).
void civilDate(long days, long& year, int& month, int& day)
{
    // Counts from 1 March of year 0, which puts the leap day at the end of a year. Day 0 becomes
    // 719468: era 4, day 135080 of the era, year 369, day 306 of that year, shifted month 10,
    // hence 1 January 1970.
    days += 719468;
    // Rounds down for negative day counts as well, which keeps the day within the era from going
    // below zero.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long dayOfEra = days - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

} // namespace

void addSignalSafeOutput(int fd, LineLayout layout)
{
    if (fd < 0)
        return;
    // A descriptor entered twice would get the line twice; the first entry and its layout stay.
    for (auto& slot : g_slots)
        if (slot.load() >= 0 && slot.load() / 4 == fd)
            return;
    for (auto& slot : g_slots) {
        // Reset for each slot, since a failed exchange overwrites it with the value found there.
        long expected = -1;
        // For descriptor 5 and a layout of value 1 this stores 21; 21 / 4 gives back 5 and 21 % 4
        // gives 1.
        if (slot.compare_exchange_strong(expected, static_cast<long>(fd) * 4 + static_cast<int>(layout)))
            return;
    }
}

void removeSignalSafeOutput(int fd)
{
    for (auto& slot : g_slots) {
        long value = slot.load();
        // Frees the slot only if it still holds the value just read, so a slot reassigned
        // meanwhile is left alone.
        if (value >= 0 && value / 4 == fd)
            slot.compare_exchange_strong(value, -1);
    }
}

// Stored ahead of time because localtime_r may take a lock and so cannot be called from a signal
// handler.
void setSignalSafeUtcOffset(long seconds)
{
    g_utcOffset.store(seconds);
}

std::size_t formatSignalSafeLine(char* out, std::size_t size, LineLayout layout, int level, const char* text,
                                 std::int64_t epochMs, long utcOffset)
{
    if (!out || size == 0)
        return 0;
    Line line{out, size};
    const bool file = layout == LineLayout::File;
    std::int64_t ms = epochMs + (file ? static_cast<std::int64_t>(utcOffset) * 1000 : 0);
    std::int64_t seconds = ms / 1000;
    long millis = static_cast<long>(ms % 1000);
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    long days = static_cast<long>(seconds / 86400);
    long secondOfDay = static_cast<long>(seconds % 86400);
    // One second before 1970 gives day 0 and second -1; the borrow turns that into day -1 and
    // second 86399, which is 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        days -= 1;
    }
    long year = 0;
    int month = 0;
    int day = 0;
    civilDate(days, year, month, day);

    line.add(levelName(level));
    line.add(file ? "\t:  " : "\t");
    if (!file) {
        static const char* const weekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
        // Day 0 was a Thursday. The second modulo keeps the index from being negative: day -1
        // gives 6, "Wed".
        line.add(weekdays[((days % 7) + 7) % 7]);
        line.add(' ');
    }
    line.number(year, 4);
    line.add('-');
    line.number(month, 2);
    line.add('-');
    line.number(day, 2);
    line.add(' ');
    line.number(secondOfDay / 3600, 2);
    line.add(':');
    line.number(secondOfDay / 60 % 60, 2);
    line.add(':');
    line.number(secondOfDay % 60, 2);
    line.add('.');
    line.number(millis, 3);
    line.add(file ? "\t: " : "\t");
    line.add(text);
    // The end of line survives a cut.
    if (line.length + 1 >= size && line.length > 0)
        line.length--;
    line.add('\n');
    out[line.length] = '\0';
    // The count includes the newline but not the terminator.
    return line.length;
}

void writeSignalSafeLine(int level, const char* text)
{
    const int savedErrno = errno; // the interrupted code may be about to read it
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t epochMs = static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    char buffer[1024];
    for (auto& slot : g_slots) {
        // Read once, so descriptor and layout come from the same entry even if the slot changes
        // meanwhile.
        const long value = slot.load();
        if (value < 0)
            continue;
        const auto layout = static_cast<LineLayout>(value % 4);
        const std::size_t length =
            formatSignalSafeLine(buffer, sizeof(buffer), layout, level, text, epochMs, g_utcOffset.load());
        std::size_t done = 0;
        while (done < length) {
            // A write may take only part of the line, so the loop goes on from where it stopped.
            // An interrupted call is repeated; any other failure gives up this descriptor and
            // moves on to the next slot.
            const ssize_t n = ::write(static_cast<int>(value / 4), buffer + done, length - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
    }
    errno = savedErrno;
}

} // namespace lol
