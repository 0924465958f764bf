// Against independent peers: python3 writes series and time zones in the published layouts, with
// what dateutil's rrule and zoneinfo say for every day; our answer must agree on each of them.

#include "CalendarTestSupport.h"

#include "calendar_service/mapi/RecurrencePatternParser.h"
#include "calendar_service/mapi/TimezoneParser.h"

#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace calendar_service;
using namespace calendar_service::mapi;
using namespace calendar_test;

namespace {

std::string runWriter(const std::string& script)
{
    const auto result = testsupport::runProcess(
        "/usr/bin/python3", {testsupport::sourceDir() + "/calendar-service/lib/tests/peers/" + script}, {}, 120000);
    EXPECT_EQ(result.exitCode, 0) << result.error;
    return result.output;
}

std::string describe(std::uint64_t start, std::uint64_t end, const std::string& subject)
{
    return isoTime(start) + " .. " + isoTime(end) + (subject.empty() ? "" : " '" + subject + "'");
}

std::string describe(const std::vector<RecurringData>& list)
{
    if (list.empty())
        return "none";
    return describe(list[0].startTime, list[0].endTime, std::string(list[0].subject.begin(), list[0].subject.end()));
}

} // namespace

TEST(IndependentWriters, EveryDayOfTwoYearsAgreesWithRrule)
{
    std::istringstream lines(runWriter("series_writer.py"));
    FakeClock clock;
    std::string record, name;
    Bytes blob;
    std::int32_t description = 0;
    int days = 0, series = 0, mismatches = 0;
    while (lines >> record) {
        if (record == "series") {
            std::string hex;
            lines >> name >> hex >> description;
            blob = fromHex(hex);
            ++series;
            continue;
        }
        ASSERT_EQ(record, "day");
        std::string now, start, end, subject;
        lines >> now >> start >> end >> subject;
        const std::string expected =
            start == "-" ? "none" : describe(std::stoull(start), std::stoull(end), subject == "-" ? "" : subject);
        SPropValue value = binaryValue(blob);
        RecurrencePatternParser parser(clock);
        const auto list = parser.getRecurringData(&value, nullptr, nullptr, std::stoull(now), description);
        const std::string actual = describe(*list);
        ++days;
        if (actual != expected && ++mismatches <= 30)
            ADD_FAILURE() << name << " at " << isoTime(std::stoull(now)) << " UTC: expected " << expected << ", got "
                          << actual;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(series, 20);
    EXPECT_EQ(days, series * 731);
}

TEST(IndependentWriters, TimeZoneBlobsAgreeWithZoneinfoAtNoonOfEveryDay)
{
    std::istringstream lines(runWriter("timezone_writer.py"));
    std::vector<std::pair<std::string, Bytes>> structures, definitions;
    std::string record;
    int days = 0;
    while (lines >> record) {
        std::string name, hex;
        if (record == "structure") {
            lines >> hex;
            structures.emplace_back("structure", fromHex(hex));
            continue;
        }
        if (record == "definition") {
            lines >> name >> hex;
            definitions.emplace_back(name, fromHex(hex));
            continue;
        }
        ASSERT_EQ(record, "day");
        int year, month, day, offset;
        lines >> year >> month >> day >> offset;
        ++days;
        FakeClock clock;
        clock.setLocal(year, month, day, 12);
        const std::string date = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
        for (auto& [label, bytes] : structures) {
            SPropValue value = binaryValue(bytes);
            EXPECT_EQ(TimezoneParser(clock).getOffsetMinutes(nullptr, &value, 0), offset) << label << " " << date;
        }
        for (auto& [label, bytes] : definitions) {
            SPropValue value = binaryValue(bytes);
            EXPECT_EQ(TimezoneParser(clock).getOffsetMinutes(&value, nullptr, 0), offset) << label << " " << date;
        }
    }
    EXPECT_EQ(structures.size(), 1u);
    EXPECT_EQ(definitions.size(), 2u);
    EXPECT_EQ(days, 366);
}
