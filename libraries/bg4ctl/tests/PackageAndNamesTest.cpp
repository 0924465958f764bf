// The firmware package header and the enumeration texts, as tables of inputs and answers.
#include "bg4ctl/ButtonGEN4FWPackageParser.h"
#include "bg4ctl/EnumNames.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct PackageCase {
    const char* name;
    const char* header;
    bool valid;
    // Offset and size of generations 0, 1, 2 (when valid).
    int32_t answers[3][2];
};

TEST(Bg4ctlPackage, HeaderTable)
{
    const std::vector<PackageCase> cases = {
        {"two generations", "VELTOFWG4\nFWGen:1\nOffset:100\nSize:10\nFWGen:2\nOffset:110\nSize:20\nEND\n", true,
         {{100, 10}, {100, 10}, {110, 20}}},
        {"CRLF cookie", "VELTOFWG4\r\nFWGen:1\r\nOffset:100\r\nSize:10\r\nEND\r\n", false, {}},
        {"generation 1 only", "VELTOFWG4\nFWGen:1\nOffset:64\nSize:5\nEND\n", true, {{64, 5}, {64, 5}, {0, 0}}},
        {"generation 5 ignored, parsing goes on",
         "VELTOFWG4\nFWGen:5\nOffset:1\nSize:2\nFWGen:2\nOffset:70\nSize:7\nEND\n", true, {{0, 0}, {0, 0}, {70, 7}}},
        {"blank line after FWGen:", "VELTOFWG4\nFWGen:1\n\nOffset:64\nSize:5\nEND\n", false, {}},
        {"Size: missing", "VELTOFWG4\nFWGen:1\nOffset:64\nEND\n", false, {}},
        {"letters as offset", "VELTOFWG4\nFWGen:2\nOffset:abc\nSize:9\nEND\n", true, {{0, 0}, {0, 0}, {0, 0}}},
        {"offset kept before a bad size", "VELTOFWG4\nFWGen:2\nOffset:12\nSize:x\nEND\n", true, {{0, 0}, {0, 0}, {12, 0}}},
        {"END inside a word ends the header",
         "VELTOFWG4\nFWGen:1\nOffset:64\nSize:5\nAPPENDIX\nFWGen:2\nOffset:70\nSize:7\n", true,
         {{64, 5}, {64, 5}, {0, 0}}},
        {"end of stream ends the header", "VELTOFWG4\nFWGen:2\nOffset:70\nSize:7", true, {{0, 0}, {0, 0}, {70, 7}}},
        {"wrong cookie", "VELTOFWG5\n", false, {}},
    };
    for (const PackageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream input(c.header);
        bg4ctl::ButtonGEN4FWPackageParser parser(input);
        EXPECT_EQ(parser.isValid(), c.valid);
        for (int32_t g = 0; g < 3; ++g) {
            int32_t offset = -1;
            int32_t size = -1;
            const bool error = parser.getFWInfo(g, offset, size);
            EXPECT_EQ(error, !c.valid);
            if (c.valid) {
                EXPECT_EQ(offset, c.answers[g][0]) << "generation " << g;
                EXPECT_EQ(size, c.answers[g][1]) << "generation " << g;
            }
        }
        int32_t offset = 0;
        int32_t size = 0;
        EXPECT_TRUE(parser.getFWInfo(3, offset, size));
        EXPECT_TRUE(parser.getFWInfo(-1, offset, size));
    }
    std::istringstream notANumber("VELTOFWG4\nFWGen:x\nOffset:1\nSize:1\n");
    EXPECT_THROW(bg4ctl::ButtonGEN4FWPackageParser{notANumber}, std::invalid_argument);
    std::istringstream tooLarge("VELTOFWG4\nFWGen:99999999999\nOffset:1\nSize:1\n");
    EXPECT_THROW(bg4ctl::ButtonGEN4FWPackageParser{tooLarge}, std::out_of_range);
}

TEST(Bg4ctlPackage, ButtonTypeTexts)
{
    EXPECT_EQ(bg4ctl::buttonGenerationFromTypeText("1 GEN4.0"), 1u);
    EXPECT_EQ(bg4ctl::buttonGenerationFromTypeText("2 GEN4.1 rev b"), 2u);
    EXPECT_EQ(bg4ctl::buttonGenerationFromTypeText("2 GEN4"), 0u);
    EXPECT_EQ(bg4ctl::buttonGenerationFromTypeText(""), 0u);
    EXPECT_EQ(bg4ctl::buttonTypeTextFromGeneration(0), "1 GEN4.0");
    EXPECT_EQ(bg4ctl::buttonTypeTextFromGeneration(2), "2 GEN4.1");
}

TEST(Bg4ctlNames, TablesBothWays)
{
    using namespace bg4ctl;
    EXPECT_EQ(toString(ButtonState(9)), "Invalid");
    EXPECT_EQ(fromString<ButtonState>("Invalid"), ButtonState::Invalid);
    EXPECT_EQ(toString(TestCommand(11)), "invalid");
    EXPECT_EQ(fromString<TestCommand>("reboot"), TestCommand::Reboot);
    EXPECT_EQ(fromString<TestCommand>("getBadBlockCount"), TestCommand::GetBadBlockCount);
    EXPECT_EQ(fromString<WsaAuth>("WPA2_PSK"), WsaAuth::Unset);
    EXPECT_EQ(toString(WsaAuth::Unset), "");
    EXPECT_EQ(fromString<AddressMode>("Dhcp"), AddressMode::Unset);
    EXPECT_EQ(fromString<AddressMode>("dhcp"), AddressMode::Dhcp);
    EXPECT_EQ(int(fromString<LogLevel>("osa_logging_debug")), 2);
    EXPECT_EQ(int(fromString<LogLevel>("osa_logging_error")), 3);
    EXPECT_EQ(toString(statusCode(12)), "Unknown");
    EXPECT_EQ(toString(statusCode(255)), "Unknown");
    EXPECT_EQ(toString(NotImplemented), "Not implemented");
    EXPECT_EQ(toString(bg4ctl_ledState(9)), "invalid");
    EXPECT_EQ(toString(bg4ctl_ledState(10)), "invalid");
    EXPECT_EQ(fromString<bg4ctl_ledState>("sharing"), bg4ctl_led_sharing);
    EXPECT_EQ(fromString<Switch>("true"), Switch::True);
    EXPECT_EQ(fromString<Switch>("TRUE"), Switch::Unset);

    struct Region {
        int32_t value;
        const char* text;
    };
    for (Region r : {Region{3, "ZH"}, Region{7, ""}, Region{8, "00"}, Region{-1, "00"}})
        EXPECT_EQ(toString(RegionCode(r.value)), r.text) << r.value;
    for (Region r : {Region{7, ""}, Region{6, "US"}, Region{6, "cn"}, Region{2, "CN"}, Region{6, "00"}})
        EXPECT_EQ(int(fromString<RegionCode>(r.text)), r.value) << r.text;
}

TEST(Bg4ctlNames, ScalarTexts)
{
    using namespace bg4ctl;
    struct IntegerCase {
        const char* text;
        OptionalInteger value;
    };
    for (const IntegerCase& c : {IntegerCase{"", std::nullopt}, IntegerCase{"12abc", std::nullopt},
                                 IntegerCase{" 42", 42}, IntegerCase{"-7", -7}, IntegerCase{"4294967296", std::nullopt},
                                 IntegerCase{"2147483648", std::nullopt}, IntegerCase{"42 ", std::nullopt},
                                 IntegerCase{"abc", std::nullopt}})
        EXPECT_EQ(fromString<OptionalInteger>(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(toString(OptionalInteger()), "");
    EXPECT_EQ(toString(OptionalInteger(-15)), "-15");

    struct TimeCase {
        const char* text;
        OptionalPointInTime value;
    };
    for (const TimeCase& c : {TimeCase{"1700000000", PointInTime{17000000000000000LL}}, TimeCase{"", std::nullopt},
                              TimeCase{"17x", std::nullopt}, TimeCase{"x", std::nullopt},
                              TimeCase{"4294967296", std::nullopt},
                              TimeCase{"-1", PointInTime{4294967295LL * 10000000}},
                              TimeCase{" 5", PointInTime{50000000}}})
        EXPECT_EQ(fromString<OptionalPointInTime>(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(toString(OptionalPointInTime(PointInTime{17000000000000000LL})), "1700000000");
    EXPECT_EQ(toString(OptionalPointInTime(PointInTime{15999999})), "1");
    EXPECT_EQ(toString(OptionalPointInTime()), "");
    EXPECT_EQ(secondsFromPointInTime(pointInTimeFromSeconds(-3)), -3);
    EXPECT_EQ(secondsFromPointInTime(std::nullopt), 0);
}

TEST(Bg4ctlNames, StatusTranslation)
{
    using namespace bg4ctl;
    const statusCode getter[10] = {Ok, Fail, Unauthorized, InvalidPayload, NotImplemented, ConnectionLost, Fail,
                                   Fail, Fail, Fail};
    const statusCode file[10] = {Ok, Fail, Unauthorized, InvalidPayload, NotImplemented, Fail, UnsupportedVersion,
                                 Fail, ConnectionLost, Fail};
    for (uint32_t s = 0; s < 10; ++s) {
        EXPECT_EQ(fromGetterStatus(s), getter[s]) << s;
        EXPECT_EQ(fromSetterStatus(s), getter[s]) << s;
        EXPECT_EQ(fromFileStatus(s), file[s]) << s;
    }
}

} // namespace
