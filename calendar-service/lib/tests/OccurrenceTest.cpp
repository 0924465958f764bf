// Today's occurrence of a series: the published examples day by day, then a table of series shapes,
// exceptions, bounds and time zones east and west of UTC.

#include "BlobFixtures.h"
#include "CalendarTestSupport.h"
#include "SeriesBlob.h"
#include "TimeZoneWriter.h"

#include "calendar_service/mapi/RecurrencePatternParser.h"

#include <gtest/gtest.h>

#include <optional>

using namespace calendar_service;
using namespace calendar_service::mapi;
using namespace calendar_test;

namespace {

struct Expected {
    FileTime start = 0;
    FileTime end = 0;
    std::u16string subject;
    std::u16string location;
    bool exceptionalBody = false;
};

struct Blobs {
    std::optional<Bytes> recurrence;
    std::optional<Bytes> definition;
    std::optional<Bytes> structure;
    std::int32_t description = 0;
};

Blobs recurrenceOnly(Bytes bytes)
{
    Blobs blobs;
    blobs.recurrence = std::move(bytes);
    return blobs;
}

std::vector<RecurringData> occurrencesAt(FileTime nowUtc, Blobs blobs, const Clock& clock)
{
    SPropValue recurrence, definition, structure;
    if (blobs.recurrence)
        recurrence = binaryValue(*blobs.recurrence);
    if (blobs.definition)
        definition = binaryValue(*blobs.definition);
    if (blobs.structure)
        structure = binaryValue(*blobs.structure);
    RecurrencePatternParser parser(clock);
    const auto list = parser.getRecurringData(blobs.recurrence ? &recurrence : nullptr,
                                              blobs.definition ? &definition : nullptr,
                                              blobs.structure ? &structure : nullptr, nowUtc, blobs.description);
    EXPECT_NE(list, nullptr);
    return list ? *list : std::vector<RecurringData>{};
}

std::vector<RecurringData> occurrencesAt(FileTime nowUtc, Blobs blobs)
{
    FakeClock clock;
    clock.utc = nowUtc;
    return occurrencesAt(nowUtc, std::move(blobs), clock);
}

void expectOccurrence(const std::vector<RecurringData>& list, const std::optional<Expected>& expected)
{
    if (!expected) {
        EXPECT_TRUE(list.empty()) << "unexpected occurrence starting " << list.front().startTime;
        return;
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].startTime, expected->start);
    EXPECT_EQ(list[0].endTime, expected->end);
    EXPECT_EQ(list[0].subject, expected->subject);
    EXPECT_EQ(list[0].location, expected->location);
    EXPECT_EQ(list[0].hasExceptionalBody, expected->exceptionalBody);
}

Expected utcSlot(int year, int month, int day, int hour, int minute, int durationMinutes)
{
    const FileTime start = fileTime(year, month, day, hour, minute);
    Expected slot;
    slot.start = start;
    slot.end = start + FileTime(durationMinutes) * kFileTimePerMinute;
    return slot;
}

} // namespace

TEST(Occurrence, PublishedExamplesDayByDay)
{
    struct Case {
        const char* fixture;
        int year, month, day;
        std::optional<Expected> expected;
    };
    const Expected movedException{fileTime(2007, 4, 16, 11, 0), fileTime(2007, 4, 16, 11, 30),
                                  u"Simple Recurrence with exceptions", u"34/4141", false};
    const Expected bodyException{fileTime(2011, 4, 7, 8, 0), fileTime(2011, 4, 7, 8, 30), u"", u"", true};
    const Case cases[] = {
        {fixtures::kWeekly, 2007, 3, 29, utcSlot(2007, 3, 29, 10, 0, 30)},
        {fixtures::kWeekly, 2007, 3, 26, utcSlot(2007, 3, 26, 10, 0, 30)},
        {fixtures::kWeekly, 2007, 3, 25, std::nullopt},
        {fixtures::kWeekly, 2007, 3, 27, std::nullopt},
        {fixtures::kWeekly, 2007, 4, 20, utcSlot(2007, 4, 20, 10, 0, 30)},
        {fixtures::kWeekly, 2007, 4, 23, std::nullopt}, // a Monday after the last occurrence
        {fixtures::kWeeklyWithException, 2007, 4, 16, movedException},
        {fixtures::kWeeklyWithException, 2007, 4, 19, utcSlot(2007, 4, 19, 10, 0, 30)},
        {fixtures::kDailyWithDeletions, 2011, 4, 7, utcSlot(2011, 4, 7, 8, 0, 30)},
        {fixtures::kDailyWithDeletions, 2011, 4, 10, utcSlot(2011, 4, 10, 8, 0, 30)},
        {fixtures::kDailyWithDeletions, 2011, 4, 25, utcSlot(2011, 4, 25, 8, 0, 30)},
        {fixtures::kDailyWithDeletions, 2011, 5, 4, utcSlot(2011, 5, 4, 8, 0, 30)},
        {fixtures::kDailyWithDeletions, 2011, 4, 19, std::nullopt},
        {fixtures::kDailyWithDeletions, 2011, 4, 22, std::nullopt},
        {fixtures::kDailyWithDeletions, 2011, 4, 8, std::nullopt},
        {fixtures::kDailyWithDeletions, 2011, 5, 7, std::nullopt},
        {fixtures::kYearlyHebrew, 2011, 4, 7, bodyException},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        for (int hour : {0, 9, 23}) {
            SCOPED_TRACE(hour);
            expectOccurrence(occurrencesAt(fileTime(c.year, c.month, c.day, hour), recurrenceOnly(fromHex(c.fixture))), c.expected);
        }
    }
}

TEST(Occurrence, SeriesShapesExceptionsBoundsAndZones)
{
    // 2024-03-04 is a Monday.
    const std::uint32_t monday = blobMinutes(2024, 3, 4);
    const auto daily = [&](std::uint32_t periodDays, std::uint32_t startOffset, std::uint32_t endOffset) {
        SeriesBlob s;
        s.frequency = 0x200A;
        s.patternType = 0x0000;
        s.patternSpecific = {};
        s.period = periodDays * 1440;
        s.startDate = monday;
        s.firstDateTime = monday % s.period;
        s.startTimeOffset = startOffset;
        s.endTimeOffset = endOffset;
        return s;
    };
    const auto monthly = [&](std::uint16_t patternType, std::vector<std::uint32_t> specific) {
        SeriesBlob s;
        s.frequency = 0x200C;
        s.patternType = patternType;
        s.patternSpecific = std::move(specific);
        s.period = 1;
        s.startDate = blobMinutes(2024, 1, 1);
        s.firstDateTime = blobMinutes(1601, 1, 1);
        return s;
    };
    const auto withException = [&](SeriesBlob s, std::uint16_t flags, std::uint32_t meetingType) {
        ExceptionSpec e;
        e.start = monday + 600;
        e.end = monday + 630;
        e.original = monday + 540;
        e.flags = flags;
        e.subject = "Moved";
        e.location = "Room 7";
        e.meetingType = meetingType;
        s.deleted = {monday};
        s.modified = {monday};
        s.exceptions = {e};
        return s;
    };
    const auto build = [](const SeriesBlob& s) { return recurrenceOnly(s.build()); };
    const auto withDescription = [](Blobs b, std::int32_t description) {
        b.description = description;
        return b;
    };
    SeriesBlob weeklyMondayStart;
    weeklyMondayStart.period = 2;
    weeklyMondayStart.firstDOW = 1;
    weeklyMondayStart.patternSpecific = {0x01}; // Sundays, in weeks that begin on Monday
    weeklyMondayStart.startDate = monday;
    weeklyMondayStart.firstDateTime = monday % (2 * 10080);
    SeriesBlob untilTuesday = daily(1, 540, 600);
    untilTuesday.endDate = monday + 1440;

    struct Case {
        const char* name;
        Blobs blobs;
        FileTime nowUtc;
        std::optional<Expected> expected;
    };
    const Case cases[] = {
        {"every second day, offset 60", withDescription(build(daily(2, 540, 600)), 100), fileTime(2024, 3, 6, 8),
         utcSlot(2024, 3, 6, 8, 0, 60)},
        {"every second day, off day", withDescription(build(daily(2, 540, 600)), 100), fileTime(2024, 3, 7, 8),
         std::nullopt},
        {"weekdays by mask, Saturday", build([&] {
             SeriesBlob s = daily(1, 540, 600);
             s.patternType = 0x0001;
             s.patternSpecific = {0x3E};
             return s;
         }()),
         fileTime(2024, 3, 9, 8), std::nullopt},
        {"weekdays by mask, Monday", build([&] {
             SeriesBlob s = daily(1, 540, 600);
             s.patternType = 0x0001;
             s.patternSpecific = {0x3E};
             return s;
         }()),
         fileTime(2024, 3, 11, 8), utcSlot(2024, 3, 11, 9, 0, 60)},
        {"fortnightly Sunday of a Monday week", build(weeklyMondayStart), fileTime(2024, 3, 10, 8),
         utcSlot(2024, 3, 10, 10, 0, 30)},
        {"fortnightly Sunday, off week", build(weeklyMondayStart), fileTime(2024, 3, 17, 8), std::nullopt},
        {"fortnightly Sunday, next on week", build(weeklyMondayStart), fileTime(2024, 3, 24, 8),
         utcSlot(2024, 3, 24, 10, 0, 30)},
        {"day 31 falls on 30 April", build(monthly(0x0002, {31})), fileTime(2024, 4, 30, 8),
         utcSlot(2024, 4, 30, 10, 0, 30)},
        {"day 31 not on 29 April", build(monthly(0x0002, {31})), fileTime(2024, 4, 29, 8), std::nullopt},
        {"day 31 on 31 May", build(monthly(0x0002, {31})), fileTime(2024, 5, 31, 8), utcSlot(2024, 5, 31, 10, 0, 30)},
        {"month end type on 29 February", build(monthly(0x0004, {31})), fileTime(2024, 2, 29, 8),
         utcSlot(2024, 2, 29, 10, 0, 30)},
        {"last Friday is the fourth", build(monthly(0x0003, {0x20, 5})), fileTime(2024, 2, 23, 8),
         utcSlot(2024, 2, 23, 10, 0, 30)},
        {"last Friday, not the third", build(monthly(0x0003, {0x20, 5})), fileTime(2024, 2, 16, 8), std::nullopt},
        {"fourth Friday", build(monthly(0x0003, {0x20, 4})), fileTime(2024, 2, 23, 8), utcSlot(2024, 2, 23, 10, 0, 30)},
        {"first weekday of June is Monday the 3rd", build(monthly(0x0003, {0x3E, 1})), fileTime(2024, 6, 3, 8),
         utcSlot(2024, 6, 3, 10, 0, 30)},
        {"first weekday of June, not Tuesday the 4th", build(monthly(0x0003, {0x3E, 1})), fileTime(2024, 6, 4, 8),
         std::nullopt},
        {"deleted today", build([&] {
             SeriesBlob s = daily(1, 540, 600);
             s.deleted = {monday};
             return s;
         }()),
         fileTime(2024, 3, 4, 8), std::nullopt},
        {"cancelled exception", build(withException(daily(1, 540, 600), 0x0013, 0x0004)), fileTime(2024, 3, 4, 8),
         std::nullopt},
        {"exception with subject, location and body", build(withException(daily(1, 540, 600), 0x0211, 0)),
         fileTime(2024, 3, 4, 8), Expected{fileTime(2024, 3, 4, 10), fileTime(2024, 3, 4, 10, 30), u"Moved", u"Room 7", true}},
        {"exception that keeps the texts", build(withException(daily(1, 540, 600), 0x0002, 0)), fileTime(2024, 3, 4, 8),
         utcSlot(2024, 3, 4, 10, 0, 30)},
        {"modified without a matching exception", build([&] {
             SeriesBlob s = withException(daily(1, 540, 600), 0x0011, 0);
             s.exceptions[0].start += 1440;
             return s;
         }()),
         fileTime(2024, 3, 4, 8), std::nullopt},
        {"23:58 on the last day", build(untilTuesday), fileTime(2024, 3, 5, 23, 58), utcSlot(2024, 3, 5, 9, 0, 60)},
        {"23:59:30 on the last day", build(untilTuesday), fileTime(2024, 3, 5, 23, 59, 30), std::nullopt},
        {"the day before the first", build(daily(1, 540, 600)), fileTime(2024, 3, 3, 12), std::nullopt},
        {"offset 60 and start 00:30", withDescription(build(daily(1, 30, 90)), 100), fileTime(2024, 3, 6, 12),
         utcSlot(2024, 3, 5, 23, 30, 60)},
        {"UTC+10 in the evening before", withDescription(build(daily(1, 480, 510)), 1000),
         fileTime(2024, 3, 4, 21, 55), utcSlot(2024, 3, 4, 22, 0, 30)},
        {"UTC-5 late in the evening", withDescription(build(daily(1, 1140, 1170)), -500), fileTime(2024, 3, 5, 23, 30),
         utcSlot(2024, 3, 6, 0, 0, 30)},
        {"daily period 0", build([&] {
             SeriesBlob s = daily(1, 540, 600);
             s.period = 0;
             return s;
         }()),
         fileTime(2024, 3, 5, 8), std::nullopt},
        {"weekly period 0", build([&] {
             SeriesBlob s = weeklyMondayStart;
             s.period = 0;
             return s;
         }()),
         fileTime(2024, 3, 10, 8), std::nullopt},
        {"monthly period 0", build([&] {
             SeriesBlob s = monthly(0x0002, {31});
             s.period = 0;
             return s;
         }()),
         fileTime(2024, 5, 31, 8), std::nullopt},
        {"unknown frequency", build([&] {
             SeriesBlob s = daily(1, 540, 600);
             s.frequency = 0x2009;
             return s;
         }()),
         fileTime(2024, 3, 5, 8), std::nullopt},
        {"absent recurrence value", Blobs{}, fileTime(2024, 3, 5, 8), std::nullopt},
        {"empty recurrence value", recurrenceOnly(Bytes{}), fileTime(2024, 3, 5, 8), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectOccurrence(occurrencesAt(c.nowUtc, c.blobs), c.expected);
    }
}

// The zone's blobs decide the offset: Pacific daylight time puts a 10:00 meeting at 17:00 UTC.
TEST(Occurrence, ZoneOffsetFromTheTimeZoneBlobs)
{
    SeriesBlob series;
    series.frequency = 0x200A;
    series.patternType = 0;
    series.patternSpecific = {};
    series.period = 1440;
    series.startDate = blobMinutes(2024, 1, 1);
    const Bytes recurrence = series.build();
    FakeClock clock;
    clock.setLocal(2024, 7, 1, 3, 0);
    for (const auto& blobs : {Blobs{recurrence, fromHex(fixtures::kTimeZoneDefinition), std::nullopt, 530},
                              Blobs{recurrence, std::nullopt, fromHex(fixtures::kTimeZoneStruct), 530}}) {
        expectOccurrence(occurrencesAt(fileTime(2024, 7, 1, 10), blobs, clock), utcSlot(2024, 7, 1, 17, 0, 30));
    }
}

TEST(Occurrence, ErrorValueForTheRecurrenceGivesNone)
{
    SPropValue error;
    error.ulPropTag = propTag(PT_ERROR, 0x8216);
    error.Value.err = static_cast<std::int32_t>(0x8004010F);
    FakeClock clock;
    RecurrencePatternParser parser(clock);
    const auto list = parser.getRecurringData(&error, nullptr, nullptr, fileTime(2024, 3, 4, 9), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
}
