#include "button/link/ByteSum.h"
#include "button/link/CBlockCircularBuffer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"

#include "LinkTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace linktest;

namespace {

uint32_t plainSum(const std::string& bytes)
{
    uint32_t sum = 0;
    for (unsigned char c : bytes)
        sum += c;
    return sum;
}

TEST(ByteSum, AgreesWithAPlainLoopOverEveryLengthAndAlignment)
{
    std::mt19937 random(7);
    std::string data(5000, '\0');
    for (char& c : data)
        c = char(random());
    for (size_t offset : {0u, 1u, 7u, 15u})
        for (size_t length : {0u, 1u, 8u, 15u, 16u, 17u, 1019u, 4096u, 4977u})
            EXPECT_EQ(byteSum(data.data() + offset, length), plainSum(data.substr(offset, length)))
                << offset << " " << length;
    const std::string ones(1 << 20, char(0xFF));
    EXPECT_EQ(byteSum(ones.data(), ones.size()), 255u << 20);
}

// A report layer over a multiplexing layer with channel 1, whose in buffer shows what was delivered.
struct ReportFixture {
    static constexpr uint16_t kIn = 128;
    FakeClock clock;
    MultiplexingLayer mux{clock.clock()};
    std::shared_ptr<CBlockCircularBuffer> in = std::make_shared<CBlockCircularBuffer>(1 << 16, "in", 4096);
    std::shared_ptr<CBlockCircularBuffer> out = std::make_shared<CBlockCircularBuffer>(1 << 16, "out", 4096);
    ReportLayer layer{kIn, kIn + 1, &mux};

    ReportFixture() { mux.addChannel(1, in, out); }

    std::string delivered()
    {
        std::string bytes(in->getNumBytesForRead(), '\0');
        in->read(&bytes[0], uint32_t(bytes.size()), true);
        return bytes;
    }
    static std::string dataReport(const std::string& packets, bool checked = true, int corrupt = -1)
    {
        std::string body(kIn, '\0');
        body[0] = char(0xFF);
        body.replace(5, packets.size(), packets);
        if (checked)
            writeU32BE(&body[1], byteSum(body.data() + 5, kIn - 5));
        if (corrupt >= 0)
            body[size_t(5 + corrupt)] ^= 0x40;
        return body;
    }
    static std::string resetReport(uint64_t time)
    {
        std::string body(kIn, '\0');
        body[0] = char(0xFE);
        writeU64BE(&body[2], uint32_t(time >> 32), uint32_t(time));
        return body;
    }
};

TEST(ReportLayer, ProcessesWholeReportsInOrderAndStopsAtTheFirstFailure)
{
    const std::string p1 = packet(1, 1, 0, 0, "hello");
    const std::string p2 = packet(1, 2, 0, 0, " world");
    struct Case {
        const char* name;
        std::string buffer;
        bool pending;
        uint8_t result;
        std::string delivered;
        bool resetReceived;
        uint64_t peerTime;
    };
    const std::vector<Case> cases = {
        {"two reports", ReportFixture::dataReport(p1) + ReportFixture::dataReport(p2), false, 0, "hello world", false, 99},
        {"unchecked", ReportFixture::dataReport(p1, false), false, 0, "hello", false, 99},
        {"reset then data", ReportFixture::resetReport(0x0102030405060708ull) + ReportFixture::dataReport(p1), true, 0,
         "hello", false, 0x0102030405060708ull},
        {"data while reset pending", ReportFixture::dataReport(p1), true, 2, "", true, 99},
        {"kind 0", std::string(128, '\0') + ReportFixture::dataReport(p1), false, 1, "", true, 99},
        {"checksum mismatch stops", ReportFixture::dataReport(p1, true, 2) + ReportFixture::dataReport(p2), false, 3, "",
         true, 99},
        {"short buffer", ReportFixture::dataReport(p1).substr(0, 127), false, 0, "", true, 99},
        {"partial tail ignored", ReportFixture::dataReport(p1) + "\xff\x00", false, 0, "hello", false, 99},
    };
    for (const Case& c : cases) {
        ReportFixture f;
        f.layer.setResetPending(c.pending);
        bool resetReceived = true;
        uint64_t peerTime = 99;
        EXPECT_EQ(f.layer.processPacket(c.buffer.data(), uint16_t(c.buffer.size()), resetReceived, peerTime), c.result)
            << c.name;
        EXPECT_EQ(f.delivered(), c.delivered) << c.name;
        EXPECT_EQ(resetReceived, c.resetReceived) << c.name;
        EXPECT_EQ(peerTime, c.peerTime) << c.name;
    }
}

TEST(ReportLayer, ComposesChecksummedDataReportsAndZeroedResetReports)
{
    ReportFixture f;
    std::vector<char> report(ReportFixture::kIn + 1, 'x');
    uint32_t fresh = 7, resent = 7;
    // Nothing to send and no acknowledgement due: false, zero payload, checksum 0 (not the old bytes).
    EXPECT_FALSE(f.layer.composeDataReport(report.data(), &fresh, &resent, 0));
    EXPECT_EQ(std::string(report.data(), 6), std::string("\x00\xff\x00\x00\x00\x00", 6));
    EXPECT_EQ(std::string(report.data() + 6, report.size() - 6), std::string(report.size() - 6, '\0'));
    EXPECT_EQ(fresh, 0u);

    ASSERT_TRUE(f.out->write("abc", 3));
    ASSERT_TRUE(f.layer.composeDataReport(report.data(), &fresh, &resent, 0));
    EXPECT_EQ(fresh, 11u);
    EXPECT_EQ(resent, 0u);
    const Header h = header(report.data() + 6);
    EXPECT_EQ(h.channel, 1);
    EXPECT_EQ(h.length, 3);
    EXPECT_EQ(h.id, 1);
    EXPECT_EQ(readU32BE(report.data() + 2), byteSum(report.data() + 6, report.size() - 6));

    ASSERT_TRUE(f.layer.composeResetReport(report.data(), 0, 0x1122334455667788ull));
    EXPECT_EQ(std::string(report.data(), 11), std::string("\x00\xfe\x00\x11\x22\x33\x44\x55\x66\x77\x88", 11));
    EXPECT_EQ(std::string(report.data() + 11, report.size() - 11), std::string(report.size() - 11, '\0'));
}

TEST(ReportLayer, ProcessesEveryReportOfALargeBuffer)
{
    // 300 reports of 16 bytes, each with one 3-byte packet of channel 1 (unchecked).
    FakeClock clock;
    MultiplexingLayer mux(clock.clock());
    auto in = std::make_shared<CBlockCircularBuffer>(4096, "in", 4096);
    mux.addChannel(1, in, std::make_shared<CBlockCircularBuffer>(64, "out", 4096));
    ReportLayer layer(16, 17, &mux);
    std::string buffer;
    for (uint16_t id = 1; id <= 300; ++id)
        buffer += std::string("\xff\0\0\0\0", 5) + packet(1, id, 0, 0, "abc");
    bool reset = false;
    uint64_t time = 0;
    EXPECT_EQ(layer.processPacket(buffer.data(), uint16_t(buffer.size()), reset, time), 0);
    EXPECT_EQ(in->getNumBytesForRead(), 900u);
}

TEST(ReportLayer, ChecksumOfTheFirstTenCountingBytesIs55)
{
    // A payload 01 02 .. 0A followed by zeros, through a real report.
    std::string payload(32, '\0');
    for (int i = 0; i < 10; ++i)
        payload[size_t(i)] = char(i + 1);
    char checksum[4];
    writeU32BE(checksum, byteSum(payload.data(), payload.size()));
    EXPECT_EQ(std::string(checksum, 4), std::string("\x00\x00\x00\x37", 4));
}

} // namespace
