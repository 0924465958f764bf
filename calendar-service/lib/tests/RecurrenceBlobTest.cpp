// Recurrence blobs: the published worked examples decode to their values and end exactly at the
// blob's end; damaged counts and lengths leave the right fields unread and the rest in step.

#include "BlobFixtures.h"
#include "BlobLeaves.h"
#include "CalendarTestSupport.h"
#include "SeriesBlob.h"

#include "calendar_service/mapi/recur/AppointmentRecurrencePattern.h"
#include "calendar_service/mapi/recur/binaryParser.h"

#include <gtest/gtest.h>

#include <functional>

using namespace calendar_service::mapi::recur;
using namespace calendar_test;

namespace {

struct Decoded {
    Bytes bytes;
    AppointmentRecurrencePattern pattern;
};

std::unique_ptr<Decoded> decode(const Bytes& bytes)
{
    auto decoded = std::make_unique<Decoded>();
    decoded->bytes = bytes;
    decoded->pattern.parseBlob(decoded->bytes.data(), decoded->bytes.size());
    return decoded;
}

std::size_t consumed(const AppointmentRecurrencePattern& pattern)
{
    return pattern.reader() ? pattern.reader()->position() : 0;
}

// The fields both weekly examples share.
void expectWeeklySeries(const AppointmentRecurrencePattern& p)
{
    const auto& r = p.RecurrencePattern;
    EXPECT_EQ(r.ReaderVersion.getData(), 0x3004);
    EXPECT_EQ(r.WriterVersion.getData(), 0x3004);
    EXPECT_EQ(r.RecurFrequency.getData(), 0x200B);
    EXPECT_EQ(r.PatternType.getData(), 0x0001);
    EXPECT_EQ(r.CalendarType.getData(), 0);
    EXPECT_EQ(r.FirstDateTime.getData(), 0x21C0u);
    EXPECT_EQ(r.Period.getData(), 1u);
    EXPECT_EQ(r.SlidingFlag.getData(), 0u);
    EXPECT_EQ(r.PatternTypeSpecific.WeekRecurrencePattern.getData(), 0x32u); // Monday, Thursday, Friday
    EXPECT_EQ(r.EndType.getData(), 0x2022u);
    EXPECT_EQ(r.OccurrenceCount.getData(), 12u);
    EXPECT_EQ(r.FirstDOW.getData(), 0u);
    EXPECT_EQ(r.StartDate.getData(), blobMinutes(2007, 3, 26));
    EXPECT_EQ(r.EndDate.getData(), blobMinutes(2007, 4, 20));
    EXPECT_EQ(p.ReaderVersion2.getData(), 0x3006u);
    EXPECT_EQ(p.WriterVersion2.getData(), 0x3009u);
    EXPECT_EQ(p.StartTimeOffset.getData(), 600u);
    EXPECT_EQ(p.EndTimeOffset.getData(), 630u);
    EXPECT_EQ(p.ReservedBlock1Size.getData(), 0u);
    EXPECT_EQ(p.ReservedBlock2Size.getData(), 0u);
}

} // namespace

TEST(RecurrenceBlob, WeeklyExampleDecodesToTheEnd)
{
    const auto d = decode(fromHex(fixtures::kWeekly));
    expectWeeklySeries(d->pattern);
    const auto& r = d->pattern.RecurrencePattern;
    EXPECT_EQ(r.DeletedInstanceCount.getData(), 0u);
    EXPECT_TRUE(r.DeletedInstanceDates.empty());
    EXPECT_EQ(r.ModifiedInstanceCount.getData(), 0u);
    EXPECT_EQ(d->pattern.ExceptionCount.getData(), 0);
    EXPECT_TRUE(d->pattern.ExceptionInfo.empty());
    EXPECT_EQ(consumed(d->pattern), d->bytes.size());
    EXPECT_TRUE(d->pattern.ReservedBlock2Size.isParsed());
}

TEST(RecurrenceBlob, WeeklyExampleWithExceptionDecodesBothTextsToTheEnd)
{
    const auto d = decode(fromHex(fixtures::kWeeklyWithException));
    expectWeeklySeries(d->pattern);
    const auto& p = d->pattern;
    const auto& r = p.RecurrencePattern;
    ASSERT_EQ(r.DeletedInstanceDates.size(), 1u);
    EXPECT_EQ(r.DeletedInstanceDates[0].getData(), blobMinutes(2007, 4, 16));
    ASSERT_EQ(r.ModifiedInstanceDates.size(), 1u);
    EXPECT_EQ(r.ModifiedInstanceDates[0].getData(), blobMinutes(2007, 4, 16));

    ASSERT_EQ(p.ExceptionCount.getData(), 1);
    ASSERT_EQ(p.ExceptionInfo.size(), 1u);
    const auto& info = p.ExceptionInfo[0];
    EXPECT_EQ(info.StartDateTime.getData(), blobMinutes(2007, 4, 16, 11, 0));
    EXPECT_EQ(info.EndDateTime.getData(), blobMinutes(2007, 4, 16, 11, 30));
    EXPECT_EQ(info.OriginalStartDate.getData(), blobMinutes(2007, 4, 16, 10, 0));
    EXPECT_EQ(info.OverrideFlags.getData(), ARO_SUBJECT | ARO_LOCATION);
    EXPECT_EQ(info.SubjectLength.getData(), 34);
    EXPECT_EQ(info.SubjectLength2.getData(), 33);
    EXPECT_EQ(info.Subject.getData(), "Simple Recurrence with exceptions");
    EXPECT_EQ(info.LocationLength.getData(), 8);
    EXPECT_EQ(info.LocationLength2.getData(), 7);
    EXPECT_EQ(info.Location.getData(), "34/4141");
    EXPECT_FALSE(info.MeetingType.isParsed());

    ASSERT_EQ(p.ExtendedException.size(), 1u);
    const auto& extended = p.ExtendedException[0];
    EXPECT_EQ(extended.ChangeHighlight.ChangeHighlightSize.getData(), 4u);
    EXPECT_EQ(extended.ChangeHighlight.ChangeHighlightValue.getData(), 0u);
    EXPECT_TRUE(extended.ChangeHighlight.Reserved.getData().empty());
    EXPECT_EQ(extended.ReservedBlockEE1Size.getData(), 0u);
    EXPECT_EQ(extended.StartDateTime.getData(), info.StartDateTime.getData());
    EXPECT_EQ(extended.EndDateTime.getData(), info.EndDateTime.getData());
    EXPECT_EQ(extended.OriginalStartDate.getData(), info.OriginalStartDate.getData());
    EXPECT_EQ(extended.WideCharSubjectLength.getData(), 33);
    EXPECT_EQ(extended.WideCharSubject.getData(), u"Simple Recurrence with exceptions");
    EXPECT_EQ(extended.WideCharLocationLength.getData(), 7);
    EXPECT_EQ(extended.WideCharLocation.getData(), u"34/4141");
    EXPECT_EQ(extended.ReservedBlockEE2Size.getData(), 0u);
    EXPECT_EQ(consumed(p), d->bytes.size());
    EXPECT_TRUE(p.ReservedBlock2Size.isParsed());
}

TEST(RecurrenceBlob, DailyExampleWithDeletionsDecodesToTheEnd)
{
    const auto d = decode(fromHex(fixtures::kDailyWithDeletions));
    const auto& p = d->pattern;
    const auto& r = p.RecurrencePattern;
    EXPECT_EQ(r.RecurFrequency.getData(), 0x200A);
    EXPECT_EQ(r.PatternType.getData(), 0x0000);
    EXPECT_EQ(r.FirstDateTime.getData(), 1440u);
    EXPECT_EQ(r.Period.getData(), 3u * 1440);
    EXPECT_EQ(r.PatternTypeSpecific.size(), 0u);
    EXPECT_EQ(r.EndType.getData(), 0x2021u);
    EXPECT_EQ(r.OccurrenceCount.getData(), 10u);
    ASSERT_EQ(r.DeletedInstanceDates.size(), 2u);
    EXPECT_EQ(r.DeletedInstanceDates[0].getData(), blobMinutes(2011, 4, 19));
    EXPECT_EQ(r.DeletedInstanceDates[1].getData(), blobMinutes(2011, 4, 22));
    EXPECT_EQ(r.ModifiedInstanceCount.getData(), 0u);
    EXPECT_EQ(r.StartDate.getData(), blobMinutes(2011, 4, 7));
    EXPECT_EQ(r.EndDate.getData(), blobMinutes(2011, 5, 4));
    EXPECT_EQ(p.StartTimeOffset.getData(), 480u);
    EXPECT_EQ(p.EndTimeOffset.getData(), 510u);
    EXPECT_EQ(consumed(p), d->bytes.size());
}

TEST(RecurrenceBlob, YearlyHebrewExampleDecodesToTheEnd)
{
    const auto d = decode(fromHex(fixtures::kYearlyHebrew));
    const auto& p = d->pattern;
    const auto& r = p.RecurrencePattern;
    EXPECT_EQ(r.RecurFrequency.getData(), 0x200D);
    EXPECT_EQ(r.PatternType.getData(), 0x0002);
    EXPECT_EQ(r.CalendarType.getData(), 8);
    EXPECT_EQ(r.FirstDateTime.getData(), 0x000A7580u);
    EXPECT_EQ(r.Period.getData(), 12u);
    EXPECT_EQ(r.PatternTypeSpecific.MonthRecurrencePattern.getData(), 3u);
    EXPECT_EQ(r.EndType.getData(), 0x2023u);
    ASSERT_EQ(r.DeletedInstanceDates.size(), 1u);
    EXPECT_EQ(r.DeletedInstanceDates[0].getData(), blobMinutes(2011, 4, 7));
    ASSERT_EQ(r.ModifiedInstanceDates.size(), 1u);
    EXPECT_EQ(r.ModifiedInstanceDates[0].getData(), blobMinutes(2011, 4, 7));
    EXPECT_EQ(r.StartDate.getData(), blobMinutes(2008, 4, 8));
    EXPECT_EQ(r.EndDate.getData(), 0x5AE980DFu);

    ASSERT_EQ(p.ExceptionInfo.size(), 1u);
    const auto& info = p.ExceptionInfo[0];
    EXPECT_EQ(info.StartDateTime.getData(), blobMinutes(2011, 4, 7, 8, 0));
    EXPECT_EQ(info.EndDateTime.getData(), blobMinutes(2011, 4, 7, 8, 30));
    EXPECT_EQ(info.OverrideFlags.getData(), ARO_REMINDERDELTA | ARO_BUSYSTATUS | ARO_EXCEPTIONAL_BODY);
    EXPECT_EQ(info.ReminderDelta.getData(), 60u);
    EXPECT_EQ(info.BusyStatus.getData(), 1u);
    EXPECT_FALSE(info.Subject.isParsed());
    ASSERT_EQ(p.ExtendedException.size(), 1u);
    EXPECT_EQ(p.ExtendedException[0].ChangeHighlight.ChangeHighlightSize.getData(), 4u);
    EXPECT_FALSE(p.ExtendedException[0].StartDateTime.isParsed());
    EXPECT_EQ(consumed(p), d->bytes.size());
}

// Damaged and unusual layouts, each against the few fields it moves.
TEST(RecurrenceBlob, LayoutEdgeCases)
{
    const std::uint32_t day = blobMinutes(2024, 3, 4);
    const auto exceptionOn = [&](std::uint16_t flags) {
        ExceptionSpec e;
        e.start = day + 600;
        e.end = day + 630;
        e.original = day + 540;
        e.flags = flags;
        e.subject = "Hello";
        e.location = "Room 1";
        e.meetingType = 7;
        return e;
    };
    const auto withException = [&](ExceptionSpec e) {
        SeriesBlob s;
        s.deleted = {day};
        s.modified = {day};
        s.exceptions = {std::move(e)};
        return s;
    };

    struct Case {
        const char* name;
        std::function<SeriesBlob()> series;
        std::function<void(const AppointmentRecurrencePattern&, const Bytes&)> check;
    };
    const Case cases[] = {
        {"500 deleted dates are not read",
         [&] {
             SeriesBlob s;
             s.deleted.assign(500, 0);
             for (std::uint32_t i = 0; i < 500; ++i)
                 s.deleted[i] = 0xA0000000 + i;
             return s;
         },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             EXPECT_EQ(p.RecurrencePattern.DeletedInstanceCount.getData(), 500u);
             EXPECT_TRUE(p.RecurrencePattern.DeletedInstanceDates.empty());
             EXPECT_EQ(p.RecurrencePattern.ModifiedInstanceCount.getData(), 0xA0000000u);
         }},
        {"499 deleted dates are read",
         [&] {
             SeriesBlob s;
             s.deleted.assign(499, day);
             return s;
         },
         [&](const AppointmentRecurrencePattern& p, const Bytes&) {
             ASSERT_EQ(p.RecurrencePattern.DeletedInstanceDates.size(), 499u);
             EXPECT_EQ(p.RecurrencePattern.DeletedInstanceDates[498].getData(), day);
             EXPECT_EQ(p.RecurrencePattern.ModifiedInstanceCount.getData(), 0u);
         }},
        {"more modified than deleted dates",
         [&] {
             SeriesBlob s;
             s.deleted = {day};
             s.modified = {day + 1440, day + 2880};
             return s;
         },
         [&](const AppointmentRecurrencePattern& p, const Bytes&) {
             EXPECT_TRUE(p.RecurrencePattern.ModifiedInstanceDates.empty());
             EXPECT_EQ(p.RecurrencePattern.StartDate.getData(), day + 1440);
             EXPECT_EQ(p.RecurrencePattern.EndDate.getData(), day + 2880);
         }},
        {"exception count differs from modified count",
         [&] {
             SeriesBlob s = withException(exceptionOn(ARO_SUBJECT));
             s.deleted = {day, day + 1440};
             s.modified = {day, day + 1440};
             return s;
         },
         [&](const AppointmentRecurrencePattern& p, const Bytes&) {
             EXPECT_EQ(p.ExceptionCount.getData(), 1);
             EXPECT_TRUE(p.ExceptionInfo.empty());
             EXPECT_TRUE(p.ExtendedException.empty());
             EXPECT_EQ(p.ReservedBlock1Size.getData(), day + 600); // the first exception's start
         }},
        {"writer 0x3008 has no change highlight",
         [&] {
             SeriesBlob s = withException(exceptionOn(ARO_SUBJECT));
             s.writerVersion2 = 0x3008;
             return s;
         },
         [](const AppointmentRecurrencePattern& p, const Bytes& bytes) {
             ASSERT_EQ(p.ExtendedException.size(), 1u);
             EXPECT_FALSE(p.ExtendedException[0].ChangeHighlight.isParsed());
             EXPECT_EQ(p.ExtendedException[0].WideCharSubject.getData(), u"Hello");
             EXPECT_EQ(p.reader()->position(), bytes.size());
         }},
        {"writer 0x3009 has a change highlight",
         [&] { return withException(exceptionOn(ARO_SUBJECT)); },
         [](const AppointmentRecurrencePattern& p, const Bytes& bytes) {
             ASSERT_EQ(p.ExtendedException.size(), 1u);
             EXPECT_TRUE(p.ExtendedException[0].ChangeHighlight.isParsed());
             EXPECT_EQ(p.ExtendedException[0].ChangeHighlight.size(), 8u);
             EXPECT_EQ(p.ExtendedException[0].WideCharSubject.getData(), u"Hello");
             EXPECT_EQ(p.reader()->position(), bytes.size());
         }},
        {"change highlight of 12 bytes carries 8 reserved",
         [&] {
             ExceptionSpec e = exceptionOn(ARO_SUBJECT);
             e.changeHighlightSize = 12;
             e.changeHighlightReserved = {1, 2, 3, 4, 5, 6, 7, 8};
             return withException(e);
         },
         [](const AppointmentRecurrencePattern& p, const Bytes& bytes) {
             ASSERT_EQ(p.ExtendedException.size(), 1u);
             EXPECT_EQ(p.ExtendedException[0].ChangeHighlight.Reserved.getData(), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
             EXPECT_EQ(p.ExtendedException[0].WideCharSubject.getData(), u"Hello");
             EXPECT_EQ(p.reader()->position(), bytes.size());
         }},
        {"subject lengths 6 and 5 read the subject",
         [&] { return withException(exceptionOn(ARO_SUBJECT | ARO_MEETINGTYPE)); },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             ASSERT_EQ(p.ExceptionInfo.size(), 1u);
             EXPECT_EQ(p.ExceptionInfo[0].Subject.getData(), "Hello");
             EXPECT_EQ(p.ExceptionInfo[0].MeetingType.getData(), 7u);
         }},
        {"subject lengths 5 and 5 skip the subject",
         [&] {
             ExceptionSpec e = exceptionOn(ARO_SUBJECT | ARO_MEETINGTYPE);
             e.subjectLength = 5;
             return withException(e);
         },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             ASSERT_EQ(p.ExceptionInfo.size(), 1u);
             EXPECT_FALSE(p.ExceptionInfo[0].Subject.isParsed());
             EXPECT_EQ(p.ExceptionInfo[0].Subject.getData(), "");
             // The meeting type is read where the subject's bytes begin: "Hell".
             EXPECT_EQ(p.ExceptionInfo[0].MeetingType.getData(), 0x6C6C6548u);
         }},
        {"unprintable subject bytes",
         [&] {
             ExceptionSpec e = exceptionOn(ARO_SUBJECT);
             e.subject = std::string("a\x85" "b\x07" "c\td\ne\rf", 11);
             return withException(e);
         },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             ASSERT_EQ(p.ExceptionInfo.size(), 1u);
             EXPECT_EQ(p.ExceptionInfo[0].Subject.getData(), "a.b.c\td\ne\rf");
         }},
        {"location only on an extended exception",
         [&] {
             ExceptionSpec e = exceptionOn(ARO_LOCATION);
             e.reservedEE2 = {9, 9};
             return withException(e);
         },
         [&](const AppointmentRecurrencePattern& p, const Bytes& bytes) {
             ASSERT_EQ(p.ExtendedException.size(), 1u);
             const auto& x = p.ExtendedException[0];
             EXPECT_EQ(x.StartDateTime.getData(), day + 600);
             EXPECT_EQ(x.EndDateTime.getData(), day + 630);
             EXPECT_EQ(x.OriginalStartDate.getData(), day + 540);
             EXPECT_FALSE(x.WideCharSubjectLength.isParsed());
             EXPECT_EQ(x.WideCharLocation.getData(), u"Room 1");
             EXPECT_EQ(x.ReservedBlockEE2.getData(), (Bytes{9, 9}));
             EXPECT_EQ(p.reader()->position(), bytes.size());
         }},
        {"MonthNth takes 8 pattern bytes",
         [] {
             SeriesBlob s;
             s.patternType = 0x0003;
             s.patternSpecific = {0x20, 5};
             return s;
         },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             EXPECT_EQ(p.RecurrencePattern.PatternTypeSpecific.size(), 8u);
             EXPECT_EQ(p.RecurrencePattern.PatternTypeSpecific.MonthNthRecurrencePattern.DayOfWeek.getData(), 0x20u);
             EXPECT_EQ(p.RecurrencePattern.PatternTypeSpecific.MonthNthRecurrencePattern.N.getData(), 5u);
             EXPECT_EQ(p.RecurrencePattern.EndType.getData(), 0x2023u);
         }},
        {"week pattern takes 4 bytes",
         [] { return SeriesBlob{}; },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             EXPECT_EQ(p.RecurrencePattern.PatternTypeSpecific.size(), 4u);
             EXPECT_EQ(p.RecurrencePattern.EndType.getData(), 0x2023u);
         }},
        {"pattern types 0 and 7 take none",
         [] {
             SeriesBlob s;
             s.patternType = 0x0007;
             s.patternSpecific = {};
             return s;
         },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             EXPECT_EQ(p.RecurrencePattern.PatternTypeSpecific.size(), 0u);
             EXPECT_EQ(p.RecurrencePattern.EndType.getData(), 0x2023u);
             EXPECT_EQ(p.RecurrencePattern.OccurrenceCount.getData(), 10u);
         }},
        {"reserved block above its maximum is not consumed",
         [] {
             SeriesBlob s;
             s.reservedBlock1Size = 0x10000;
             s.reservedBlock1 = {0x11, 0x22, 0x33, 0x44, 0x55};
             return s;
         },
         [](const AppointmentRecurrencePattern& p, const Bytes&) {
             EXPECT_TRUE(p.ReservedBlock1.getData().empty());
             EXPECT_EQ(p.ReservedBlock2Size.getData(), 0x44332211u);
             EXPECT_EQ(p.ReservedBlock2Size.offset(), p.ReservedBlock1Size.offset() + 4);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = decode(c.series().build());
        c.check(d->pattern, d->bytes);
    }
}

TEST(RecurrenceBlob, EmptyBlobLeavesEveryValueZero)
{
    for (const auto* data : {static_cast<const std::uint8_t*>(nullptr), reinterpret_cast<const std::uint8_t*>("x")}) {
        AppointmentRecurrencePattern pattern;
        pattern.parseBlob(data, 0);
        EXPECT_FALSE(pattern.isParsed());
        for (const auto& leaf : leavesOf(pattern)) {
            EXPECT_FALSE(leaf.parsed) << leaf;
            EXPECT_TRUE(leaf.isZero()) << leaf;
        }
    }
}

TEST(RecurrenceBlob, BytesAfterTheLastFieldChangeNothing)
{
    SeriesBlob series;
    series.deleted = {blobMinutes(2024, 3, 4)};
    const auto plain = decode(series.build());
    series.trailing = {0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    const auto extended = decode(series.build());
    // Values and places; a read of zero bytes at the very end counts as no read.
    const auto valuesOf = [](const Leaves& leaves) {
        std::vector<std::string> values;
        for (const auto& leaf : leaves)
            values.push_back(leaf.name + "=" + leaf.value + (leaf.size ? "@" + std::to_string(leaf.offset) : ""));
        return values;
    };
    EXPECT_EQ(valuesOf(leavesOf(plain->pattern)), valuesOf(leavesOf(extended->pattern)));
    EXPECT_EQ(consumed(extended->pattern), plain->bytes.size());
}
