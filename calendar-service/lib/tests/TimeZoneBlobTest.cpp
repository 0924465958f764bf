// Time-zone blobs: the published examples decode to their values, and the offset of a zone
// follows its rules, its transitions and the choice between definition, structure and description.

#include "BlobFixtures.h"
#include "CalendarTestSupport.h"
#include "TimeZoneWriter.h"

#include "calendar_service/mapi/TimezoneParser.h"
#include "calendar_service/mapi/recur/binaryParser.h"

#include <gtest/gtest.h>

#include <optional>

using namespace calendar_service;
using namespace calendar_service::mapi;
using namespace calendar_test;

namespace {

void expectRuleDate(const recur::SYSTEMTIMEBlock& d, int month, int weekday, int week, int hour)
{
    EXPECT_EQ(d.wYear.getData(), 0);
    EXPECT_EQ(d.wMonth.getData(), month);
    EXPECT_EQ(d.wDayOfWeek.getData(), weekday);
    EXPECT_EQ(d.wDay.getData(), week);
    EXPECT_EQ(d.wHour.getData(), hour);
    EXPECT_EQ(d.wMinute.getData(), 0);
    EXPECT_EQ(d.wSecond.getData(), 0);
    EXPECT_EQ(d.wMilliseconds.getData(), 0);
}

struct Zone {
    std::optional<Bytes> definition; // nullopt: no such property
    std::optional<Bytes> structure;
    std::int32_t description = 0;
};

std::int32_t offsetAt(const LocalDateTime& when, Zone zone)
{
    FakeClock clock;
    clock.local = when;
    SPropValue definition, structure;
    if (zone.definition)
        definition = binaryValue(*zone.definition);
    if (zone.structure)
        structure = binaryValue(*zone.structure);
    return TimezoneParser(clock).getOffsetMinutes(zone.definition ? &definition : nullptr,
                                                  zone.structure ? &structure : nullptr, zone.description);
}

LocalDateTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return {year, month, day, hour, minute, second, 0};
}

// The 2007 rule of the definition example without its "effective" flag.
Bytes definitionWithoutEffectiveFlag()
{
    Bytes bytes = fromHex(fixtures::kTimeZoneDefinition);
    recur::TimeZoneDefinition definition;
    definition.parseBlob(bytes.data(), bytes.size());
    bytes.at(definition.TZRules.at(1).wTZRuleFlags.offset()) = 0;
    return bytes;
}

ZoneRule fixedRule(std::uint16_t year, std::int32_t bias, std::uint16_t flags = 0)
{
    ZoneRule rule;
    rule.year = year;
    rule.bias = bias;
    rule.flags = flags;
    return rule;
}

// Central European shape: daylight from the last Sunday of March 02:00 to the last Sunday of
// October 03:00.
ZoneRule northernRule()
{
    ZoneRule rule;
    rule.bias = -60;
    rule.daylightBias = -60;
    rule.daylight = {3, 0, 5, 2};
    rule.standard = {10, 0, 5, 3};
    return rule;
}

// Southern shape: standard time from the first Sunday of April 03:00 to the first Sunday of
// October 02:00.
ZoneRule southernRule()
{
    ZoneRule rule = northernRule();
    rule.standard = {4, 0, 1, 3};
    rule.daylight = {10, 0, 1, 2};
    return rule;
}

} // namespace

TEST(TimeZoneBlob, StructureExampleDecodes)
{
    Bytes bytes = fromHex(fixtures::kTimeZoneStruct);
    recur::TimeZone zone;
    zone.parseBlob(bytes.data(), bytes.size());
    EXPECT_EQ(zone.lBias.getData(), 480u);
    EXPECT_EQ(zone.lStandardBias.getData(), 0u);
    EXPECT_EQ(static_cast<std::int32_t>(zone.lDaylightBias.getData()), -60);
    EXPECT_EQ(zone.wStandardYear.getData(), 0);
    ASSERT_TRUE(zone.stStandardDate && zone.stDaylightDate);
    expectRuleDate(*zone.stStandardDate, 11, 0, 1, 2);
    EXPECT_EQ(zone.wDaylightYear.getData(), 0);
    expectRuleDate(*zone.stDaylightDate, 3, 0, 2, 2);
    EXPECT_EQ(zone.reader()->position(), bytes.size());
}

TEST(TimeZoneBlob, DefinitionExampleDecodes)
{
    Bytes bytes = fromHex(fixtures::kTimeZoneDefinition);
    recur::TimeZoneDefinition definition;
    definition.parseBlob(bytes.data(), bytes.size());
    EXPECT_EQ(definition.bMajorVersion.getData(), 2);
    EXPECT_EQ(definition.bMinorVersion.getData(), 1);
    EXPECT_EQ(definition.cbHeader.getData(), 0x30);
    EXPECT_EQ(definition.wReserved.getData(), 2);
    EXPECT_EQ(definition.cchKeyName.getData(), 21);
    EXPECT_EQ(definition.szKeyName.getData(), u"Pacific Standard Time");
    EXPECT_EQ(definition.cRules.getData(), 2);
    ASSERT_EQ(definition.TZRules.size(), 2u);

    struct ExpectedRule {
        std::uint16_t flags, year;
        int standardMonth, standardWeek, daylightMonth, daylightWeek;
    };
    const ExpectedRule expected[] = {{0, 2006, 10, 5, 4, 1}, {recur::TZRULE_FLAG_EFFECTIVE_TZREG, 2007, 11, 1, 3, 2}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& rule = definition.TZRules[i];
        EXPECT_EQ(rule.bMajorVersion.getData(), 2);
        EXPECT_EQ(rule.bMinorVersion.getData(), 1);
        EXPECT_EQ(rule.wReserved.getData(), 0x3E);
        EXPECT_EQ(rule.wTZRuleFlags.getData(), expected[i].flags);
        EXPECT_EQ(rule.wYear.getData(), expected[i].year);
        EXPECT_EQ(rule.Reserved.getData(), Bytes(14, 0));
        EXPECT_EQ(rule.lBias.getData(), 480u);
        EXPECT_EQ(rule.lStandardBias.getData(), 0u);
        EXPECT_EQ(static_cast<std::int32_t>(rule.lDaylightBias.getData()), -60);
        ASSERT_TRUE(rule.stStandardDate && rule.stDaylightDate);
        expectRuleDate(*rule.stStandardDate, expected[i].standardMonth, 0, expected[i].standardWeek, 2);
        expectRuleDate(*rule.stDaylightDate, expected[i].daylightMonth, 0, expected[i].daylightWeek, 2);
    }
    EXPECT_EQ(definition.reader()->position(), bytes.size());
}

TEST(TimeZoneBlob, OffsetsOfTheExamples)
{
    const Bytes structure = fromHex(fixtures::kTimeZoneStruct);
    const Bytes definition = fromHex(fixtures::kTimeZoneDefinition);
    const Bytes byYear = definitionWithoutEffectiveFlag();
    struct Case {
        const char* name;
        LocalDateTime when;
        Zone zone;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"structure in summer", at(2024, 7, 1), {std::nullopt, structure}, -420},
        {"structure in winter", at(2024, 1, 15), {std::nullopt, structure}, -480},
        {"definition in summer", at(2024, 7, 1), {definition, std::nullopt}, -420},
        {"definition in winter", at(2024, 1, 15), {definition, std::nullopt}, -480},
        {"definition wins over structure", at(2024, 7, 1), {definition, timeZoneStruct(fixedRule(0, 0))}, -420},
        {"flagged 2007 rule in 2006", at(2006, 11, 1), {definition, std::nullopt}, -420},
        {"2007 rule by year, mid March 2024", at(2024, 3, 15), {byYear, std::nullopt}, -420},
        {"2007 rule by year, early November 2024", at(2024, 11, 1), {byYear, std::nullopt}, -420},
        {"2006 rule by year in 2006", at(2006, 11, 1), {byYear, std::nullopt}, -480},
        {"2006 rule by year in 2006, April", at(2006, 4, 1), {byYear, std::nullopt}, -480},
        {"2006 rule by year in 2006, after its April change", at(2006, 4, 2, 3), {byYear, std::nullopt}, -420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(offsetAt(c.when, c.zone), c.expected);
    }
}

TEST(TimeZoneBlob, RuleSelectionTransitionsAndFallbacks)
{
    const ZoneRule north = northernRule();
    const ZoneRule south = southernRule();
    ZoneRule noDaylight = northernRule();
    noDaylight.standard.month = 0;
    Bytes cut = timeZoneStruct(north);
    cut.resize(12);

    struct Case {
        const char* name;
        LocalDateTime when;
        Zone zone;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"closest earlier year wins", at(2024, 5, 1),
         {timeZoneDefinition({fixedRule(2007, -60), fixedRule(2020, -120)}), std::nullopt}, 120},
        {"closest year wins in either order", at(2024, 5, 1),
         {timeZoneDefinition({fixedRule(2020, -120), fixedRule(2007, -60)}), std::nullopt}, 120},
        {"effective flag wins whatever its year", at(2024, 5, 1),
         {timeZoneDefinition({fixedRule(2007, -60, 2), fixedRule(2020, -120)}), std::nullopt}, 60},
        {"only a future rule: description, not structure", at(2024, 5, 1),
         {timeZoneDefinition({fixedRule(2030, -60)}), timeZoneStruct(fixedRule(0, -300)), 530}, 330},
        {"definition without rules: description", at(2024, 5, 1), {timeZoneDefinition({}), std::nullopt, -530}, -330},
        {"empty definition: description", at(2024, 5, 1), {Bytes{}, timeZoneStruct(fixedRule(0, -300)), 100}, 60},
        {"north before its March change", at(2024, 3, 31, 1, 59, 59), {std::nullopt, timeZoneStruct(north)}, 60},
        {"north at its March change", at(2024, 3, 31, 2, 0, 0), {std::nullopt, timeZoneStruct(north)}, 120},
        {"north in summer", at(2024, 7, 1), {std::nullopt, timeZoneStruct(north)}, 120},
        {"north before its October change", at(2024, 10, 27, 2, 59, 59), {std::nullopt, timeZoneStruct(north)}, 120},
        {"north at its October change", at(2024, 10, 27, 3, 0, 0), {std::nullopt, timeZoneStruct(north)}, 60},
        {"north in winter", at(2024, 1, 10), {std::nullopt, timeZoneStruct(north)}, 60},
        {"north as a definition rule", at(2024, 7, 1), {timeZoneDefinition({north}), std::nullopt}, 120},
        {"south before April", at(2024, 2, 1), {std::nullopt, timeZoneStruct(south)}, 120},
        {"south at its April change", at(2024, 4, 7, 3, 0, 0), {std::nullopt, timeZoneStruct(south)}, 60},
        {"south in July", at(2024, 7, 1), {std::nullopt, timeZoneStruct(south)}, 60},
        {"south at its October change", at(2024, 10, 6, 2, 0, 0), {std::nullopt, timeZoneStruct(south)}, 120},
        {"south after October", at(2024, 12, 25), {std::nullopt, timeZoneStruct(south)}, 120},
        {"no standard month: plain bias", at(2024, 7, 1), {std::nullopt, timeZoneStruct(noDaylight)}, 60},
        {"structure cut after the biases", at(2024, 7, 1), {std::nullopt, cut}, 60},
        {"empty structure", at(2024, 7, 1), {std::nullopt, Bytes{}, 530}, 0},
        {"description only", at(2024, 7, 1), {std::nullopt, std::nullopt, -330}, -210},
        {"description of five and a half hours", at(2024, 7, 1), {std::nullopt, std::nullopt, 530}, 330},
        {"extreme biases wrap instead of overflowing", at(2024, 7, 1),
         {std::nullopt, timeZoneStruct([] {
              ZoneRule r = northernRule();
              r.bias = INT32_MIN;
              r.daylightBias = INT32_MIN;
              return r;
          }())},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(offsetAt(c.when, c.zone), c.expected);
    }
}

TEST(TimeZoneBlob, TransitionOfARuleDateThisYear)
{
    struct Case {
        const char* name;
        int year;
        RuleDate date;
        std::optional<LocalDateTime> expected;
    };
    const Case cases[] = {
        {"fifth Sunday of a month with four falls back to the fourth", 2025, {2, 0, 5, 2}, at(2025, 2, 23, 2, 0)},
        {"fifth Sunday of a month with five", 2025, {3, 0, 5, 2}, at(2025, 3, 30, 2, 0)},
        {"first Saturday", 2024, {6, 6, 1, 23, 59, 59}, at(2024, 6, 1, 23, 59, 59)},
        {"second Sunday", 2024, {3, 0, 2, 2}, at(2024, 3, 10, 2, 0)},
        {"month 0", 2024, {0, 0, 1, 2}, std::nullopt},
        {"month 13", 2024, {13, 0, 1, 2}, std::nullopt},
        {"week 0", 2024, {3, 0, 0, 2}, std::nullopt},
        {"hour 24", 2024, {3, 0, 1, 24}, std::nullopt},
        {"seventh week", 2024, {3, 0, 7, 2}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BlobWriter w;
        writeRuleDate(w, c.date);
        Bytes bytes = w.bytes();
        recur::SYSTEMTIMEBlock block;
        block.parseBlob(bytes.data(), bytes.size());
        FakeClock clock;
        clock.setLocal(c.year, 6, 15);
        const auto transition = TimezoneParser(clock).transitionThisYear(block);
        ASSERT_EQ(transition.has_value(), c.expected.has_value());
        if (!transition)
            continue;
        EXPECT_EQ(transition->year, c.expected->year);
        EXPECT_EQ(transition->month, c.expected->month);
        EXPECT_EQ(transition->day, c.expected->day);
        EXPECT_EQ(transition->hour, c.expected->hour);
        EXPECT_EQ(transition->minute, c.expected->minute);
        EXPECT_EQ(transition->second, c.expected->second);
    }
}

// A property that MAPI answered with an error value is no blob: the next source is used.
TEST(TimeZoneBlob, ErrorValuesCountAsAbsent)
{
    Bytes structureBytes = fromHex(fixtures::kTimeZoneStruct);
    SPropValue structure = binaryValue(structureBytes);
    SPropValue error;
    error.ulPropTag = propTag(PT_ERROR, 0x8260);
    error.Value.err = static_cast<std::int32_t>(0x8004010F);
    FakeClock clock;
    clock.setLocal(2024, 7, 1);
    EXPECT_EQ(TimezoneParser(clock).getOffsetMinutes(&error, &structure, 100), -420);
    EXPECT_EQ(TimezoneParser(clock).getOffsetMinutes(&error, &error, 100), 60);
}
