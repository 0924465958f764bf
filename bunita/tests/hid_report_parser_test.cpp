#include <bunita/src/hid/hid_report_parser.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace bunita::hid;
using Bytes = std::vector<uint8_t>;

const RdSpeakerphoneProtocolAllocator kHeap{
    [](size_t size) { return std::malloc(size); }, [](void* pointer) { std::free(pointer); },
    [](void* destination, size_t destinationSize, const void* source, size_t count) {
        std::memcpy(destination, source, destinationSize < count ? destinationSize : count);
    }};

// Consumer page, report 1: Volume Up, Volume Down as two bits, then six bits of padding.
Bytes volumeReport(uint8_t paddingBits = 6)
{
    return {0x05, 0x0C, 0x85, 0x01, 0x09, 0xE9, 0x09, 0xEA, 0x75, 0x01, 0x95, 0x02,
            0x81, 0x02, 0x75, paddingBits, 0x95, 0x01, 0x81, 0x03};
}

struct Parsed {
    bool ok;
    std::string printed;
    uint32_t reports;
    uint32_t controls;
};

class Parser : public testing::Test {
protected:
    Parsed parse(const Bytes& descriptor)
    {
        testing::internal::CaptureStdout();
        const bool ok = hidReportParserParse(parser, descriptor.data(), uint32_t(descriptor.size()));
        return {ok, testing::internal::GetCapturedStdout(), parser->reportCount, hidReportParserControlCount(parser)};
    }
    void TearDown() override { hidReportParserDestroy(parser); }
    HidReportParser* parser = hidReportParserCreate(&kHeap);
};

TEST_F(Parser, VolumeKeysDecodeWithAndWithoutASizeMismatch)
{
    const Parsed parsed = parse(volumeReport());
    ASSERT_TRUE(parsed.ok) << parsed.printed;
    ASSERT_EQ(parsed.reports, 1u);
    const HidReportEntry& entry = parser->reports[0];
    EXPECT_EQ(entry.reportId, 1);
    EXPECT_EQ(entry.inputBits, 8u);
    ASSERT_EQ(entry.controlCount, 2u);
    EXPECT_EQ(entry.controls[0].type, kHidVolumeUp);
    EXPECT_EQ(entry.controls[0].bit, 0u);
    EXPECT_EQ(entry.controls[1].type, kHidVolumeDown);
    EXPECT_EQ(entry.controls[1].bit, 1u);

    struct Case {
        Bytes report;
        int result;
        std::vector<HidControlType> types;
    };
    for (const Case& c : {Case{{0x01, 0x02}, 0, {kHidVolumeDown}}, Case{{0x01, 0x02, 0x00}, -5, {kHidVolumeDown}},
                          Case{{0x01, 0x03}, 0, {kHidVolumeUp, kHidVolumeDown}}, Case{{0x01, 0x00}, -3, {}},
                          Case{{0x05, 0x01}, -3, {}}, Case{{0x01, 1, 2, 3, 4, 5}, -3, {}}}) {
        HidControlType types[kHidMaxControls * kHidMaxReports];
        uint32_t count = 99;
        EXPECT_EQ(hidReportParserDecode(parser, c.report.data(), uint32_t(c.report.size()), types, &count), c.result);
        EXPECT_EQ(std::vector<HidControlType>(types, types + count), c.types);
    }
    EXPECT_EQ(hidReportParserDecode(parser, nullptr, 2, nullptr, nullptr), -4);
    EXPECT_EQ(hidReportParserMaxReportSize(parser), 2u);
    EXPECT_EQ(hidReportParserReportLength(parser, kHidVolumeUp), 2u);
    EXPECT_FALSE(hidReportParserHasControl(parser, kHidMute));
}

TEST_F(Parser, DescriptorFaultsDropTheirReport)
{
    struct Case {
        const char* name;
        Bytes descriptor;
        bool ok;
        uint32_t reports;
        uint32_t controls;
        const char* printed;
    };
    Bytes buttonPage = volumeReport();
    // Button page usage before the keys: not counted, the keys keep bits 0 and 1.
    buttonPage.insert(buttonPage.begin() + 4, {0x05, 0x09, 0x09, 0x01, 0x05, 0x0C});
    Bytes vendorPage = volumeReport();
    vendorPage.insert(vendorPage.begin() + 4, {0x06, 0x00, 0xFF, 0x09, 0x01, 0x05, 0x0C});
    Bytes noId = volumeReport();
    noId.erase(noId.begin() + 2, noId.begin() + 4);
    Bytes truncated = volumeReport();
    truncated.push_back(0x85); // Report ID without its byte
    Bytes elevenControls = {0x05, 0x0C, 0x85, 0x01};
    for (int i = 0; i < 11; ++i)
        elevenControls.insert(elevenControls.end(), {0x09, 0xE9});
    elevenControls.insert(elevenControls.end(), {0x75, 0x01, 0x95, 0x10, 0x81, 0x02});
    Bytes elevenReports;
    for (uint8_t id = 1; id <= 11; ++id)
        elevenReports.insert(elevenReports.end(),
                             {0x05, 0x0C, 0x85, id, 0x09, 0xE9, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02});
    const char* const tooMany = "HidReportParser: Error: too many reports or controls!\n";
    for (const Case& c : {
             Case{"four input bits", volumeReport(2), false, 0, 0,
                  "HidReportParser: Error parsing the report descriptor, input report size is not a multiple of 8!\n"},
             Case{"button page", buttonPage, true, 1, 2, ""},
             Case{"vendor page", vendorPage, true, 1, 2, ""},
             Case{"no report id", noId, false, 0, 0,
                  "HidReportParser: Error parsing the report descriptor, no report id found!\n"},
             Case{"truncated item", truncated, true, 1, 2, ""},
             Case{"eleven controls", elevenControls, true, 1, 10, tooMany},
             Case{"eleven reports", elevenReports, true, 10, 10, tooMany},
         }) {
        SCOPED_TRACE(c.name);
        const Parsed parsed = parse(c.descriptor);
        EXPECT_EQ(parsed.ok, c.ok);
        EXPECT_EQ(parsed.reports, c.reports);
        EXPECT_EQ(parsed.controls, c.controls);
        EXPECT_EQ(parsed.printed, c.printed);
        if (parsed.reports == 1 && parsed.controls == 2) {
            EXPECT_EQ(parser->reports[0].controls[1].bit, 1u);
        }
    }
}

TEST_F(Parser, EncodingLampsAndPackedReports)
{
    // LED page output report 2: Off-Hook and Mute, then six bits of padding.
    const Bytes leds{0x05, 0x08, 0x85, 0x02, 0x09, 0x17, 0x09, 0x09, 0x75, 0x01,
                     0x95, 0x02, 0x91, 0x02, 0x75, 0x06, 0x95, 0x01, 0x91, 0x03};
    ASSERT_TRUE(parse(leds).ok);
    uint8_t buffer[8] = {};
    uint32_t written = 0;
    EXPECT_EQ(hidReportParserEncode(parser, kHidMute, buffer, sizeof buffer, &written), 0);
    EXPECT_EQ(Bytes(buffer, buffer + written), (Bytes{0x02, 0x02}));
    written = 0;
    EXPECT_EQ(hidReportParserEncode(parser, kHidOffHook, buffer, 1, &written), -2);
    EXPECT_EQ(hidReportParserEncode(parser, kHidVolumeUp, buffer, sizeof buffer, &written), -2);
    parser->reports[0].controls[0].bit = 40; // beyond the 32-bit mask
    EXPECT_EQ(hidReportParserEncode(parser, kHidOffHook, buffer, sizeof buffer, &written), -2);
    uint8_t* allocated = nullptr;
    written = 0;
    EXPECT_EQ(hidReportParserEncodeAlloc(parser, kHidInvalid, &allocated, &written), -2);
    hidReportParserFreeBuffer(parser, allocated);

    const uint8_t bytes[] = {0x01, 0xe9};
    uint64_t packed = 0;
    ASSERT_TRUE(hidReportPack(bytes, 2, &packed));
    EXPECT_EQ(packed, 0xe90102u);
    char text[32];
    EXPECT_TRUE(hidReportToText(packed, text, sizeof text));
    EXPECT_STREQ(text, "[1,e9,]");
    EXPECT_FALSE(hidReportPack(bytes, 8, &packed));
    uint8_t back[7];
    EXPECT_FALSE(hidReportUnpack(0x08, back));
    EXPECT_STREQ(hidControlName(5), "UNKNOWN!");
    EXPECT_STREQ(hidControlName(10), "INVALID");
    EXPECT_EQ(hidReportParserCreate(nullptr), nullptr);
}

} // namespace
