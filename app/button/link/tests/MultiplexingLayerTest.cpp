#include "button/link/CBlockCircularBuffer.h"
#include "button/link/ChannelTCP.h"
#include "button/link/MultiplexingLayer.h"

#include "LinkTestSupport.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace linktest;

namespace {

struct Buffers {
    std::shared_ptr<CBlockCircularBuffer> in = std::make_shared<CBlockCircularBuffer>(1 << 16, "in", 4096);
    std::shared_ptr<CBlockCircularBuffer> out = std::make_shared<CBlockCircularBuffer>(1 << 16, "out", 4096);
    std::string delivered()
    {
        std::string bytes(in->getNumBytesForRead(), '\0');
        in->read(&bytes[0], uint32_t(bytes.size()), true);
        return bytes;
    }
};

struct MuxFixture {
    FakeClock clock;
    MultiplexingLayer mux{clock.clock()};
    Buffers one, two;
    MuxFixture()
    {
        mux.addChannel(1, one.in, one.out);
        mux.addChannel(2, two.in, two.out);
    }
};

std::string payloadOf(const std::vector<std::string>& packets, size_t size)
{
    std::string p;
    for (const auto& packetBytes : packets)
        p += packetBytes;
    p.resize(std::max(size, p.size()), '\0');
    return p;
}

TEST(MultiplexingLayer, WalksThePacketsOfAPayload)
{
    struct Case {
        const char* name;
        std::string payload;
        bool result;
        std::string one, two;
        const char* logged;
    };
    const std::string a = packet(1, 1, 0, 0, "alpha");
    const std::string b = packet(2, 1, 0, 0, "beta");
    std::string overrun = packet(1, 2, 0, 0, "xyz");
    overrun.resize(overrun.size() - 1); // its length field runs past the payload
    const std::vector<Case> cases = {
        {"leading zero", payloadOf({}, 64), true, "", "", nullptr},
        {"channel 1 plus fill", payloadOf({a}, 64), true, "alpha", "", nullptr},
        {"two channels, no fill", a + b, true, "alpha", "beta", nullptr},
        {"overrun keeps the earlier packets", a + overrun, false, "alpha", "", "totalSizeOfPacket (11) > (aSize (23) - bytesProcessed (13))"},
        {"header cut short", a + std::string("\x01\x00", 2), false, "alpha", "", "totalSizeOfPacket"},
        {"unknown channel skipped", payloadOf({packet(9, 1, 0, 0, "nine"), a, b}, 80), false, "alpha", "beta", nullptr},
        {"shorter than a header", std::string("\x01\x00\x00", 3), false, "", "", "cannot handle size < TROMPDATAPACKET_HEADERSIZE"},
        {"longer than 4096", payloadOf({a}, 4097), false, "", "", "cannot handle size > TROMPDATAPACKET_MAXSIZE"},
    };
    for (const Case& c : cases) {
        MuxFixture f;
        testsupport::LogCapture::instance().clear();
        EXPECT_EQ(f.mux.processPackets(c.payload.data(), uint16_t(c.payload.size())), c.result) << c.name;
        EXPECT_EQ(f.one.delivered(), c.one) << c.name;
        EXPECT_EQ(f.two.delivered(), c.two) << c.name;
        if (c.logged) {
            EXPECT_EQ(testsupport::LogCapture::instance().count(c.logged), 1) << c.name;
        }
    }
    MultiplexingLayer empty;
    const std::string a64 = payloadOf({a}, 64);
    EXPECT_FALSE(empty.processPackets(a64.data(), 64));
}

TEST(MultiplexingLayer, AddsRemovesAndResetsChannels)
{
    MuxFixture f;
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    Buffers spare;
    EXPECT_FALSE(f.mux.addChannelAtIndex(255, spare.in, spare.out)); // id 0
    EXPECT_EQ(log.count("0 is not an authorized channel ID"), 1);

    // A taken id: the existing channel is reset (its unsent bytes dropped) and the add fails.
    ASSERT_TRUE(f.one.out->write("pending", 7));
    EXPECT_FALSE(f.mux.addChannel(1, spare.in, spare.out));
    EXPECT_EQ(log.count("channel 1 already exist"), 1);
    EXPECT_EQ(f.one.out->getNumBytesForRead(), 0u);

    // Channel 1 is never made inactive.
    EXPECT_TRUE(f.mux.resetChannel(1, false));
    EXPECT_EQ(log.count("do not reset channel 1 aChannelID with connectionstate==false"), 1);
    EXPECT_FALSE(f.mux.resetChannel(7, true));

    f.mux.resetAllChannels();
    const std::string both = packet(1, 1, 0, 0, "one") + packet(2, 1, 0, 0, "two");
    EXPECT_TRUE(f.mux.processPackets(both.data(), uint16_t(both.size())));
    EXPECT_EQ(f.one.delivered(), "one");
    EXPECT_EQ(f.two.delivered(), ""); // inactive after resetAllChannels
    EXPECT_EQ(log.count("ChannelId (2) is NOT ACTIVE"), 1);

    f.mux.removeChannel(2);
    EXPECT_EQ(f.mux.channel(2), nullptr);
    EXPECT_FALSE(f.mux.processPackets(both.data(), uint16_t(both.size())));
}

TEST(MultiplexingLayer, FillsRoundRobinAndKeepsRoomForAcknowledgements)
{
    MuxFixture f;
    ASSERT_TRUE(f.one.out->write(std::string(300, 'a').data(), 300));
    ASSERT_TRUE(f.two.out->write(std::string(300, 'b').data(), 300));
    std::vector<char> payload(200, 'x');
    uint32_t fresh = 0, resent = 0;
    ASSERT_TRUE(f.mux.fillPayload(payload.data(), 200, 0, &fresh, &resent));
    // 136 bytes for data: one packet of channel 1 takes them all; the acknowledgement phase then
    // visits channel 2, which is still in its reset phase and offers nothing.
    Header h = header(payload.data());
    EXPECT_EQ(h.channel, 1);
    EXPECT_EQ(h.length, 128);
    EXPECT_EQ(fresh, 136u);
    EXPECT_EQ(std::string(payload.data() + 136, 64), std::string(64, '\0'));

    // The next report starts where the turn moved on: channel 2 first.
    ASSERT_TRUE(f.mux.fillPayload(payload.data(), 200, 0, &fresh, &resent));
    h = header(payload.data());
    EXPECT_EQ(h.channel, 2);
}

TEST(MultiplexingLayer, AnEmptyFillPollsOutItsWaitThenOffersAcknowledgements)
{
    MuxFixture f;
    // Channel 1 has received packet 1, so an acknowledgement is due.
    const std::string p = packet(1, 1, 0, 0, "in");
    ASSERT_TRUE(f.mux.processPackets(p.data(), uint16_t(p.size())));
    std::vector<char> payload(128, 'x');
    const uint64_t start = f.clock.ms->load();
    ASSERT_TRUE(f.mux.fillPayload(payload.data(), 128, 30, nullptr, nullptr));
    EXPECT_GE(f.clock.ms->load() - start, 30u);
    EXPECT_LE(f.clock.ms->load() - start, 32u);
    const Header h = header(payload.data());
    EXPECT_EQ(h.channel, 1);
    EXPECT_EQ(h.id, 0);
    EXPECT_EQ(h.ack, 1);
    EXPECT_EQ(std::string(payload.data() + 8, 120), std::string(120, '\0'));

    // Nothing due at all: polls again and places nothing.
    const int sleeps = f.clock.sleeps->load();
    EXPECT_FALSE(f.mux.fillPayload(payload.data(), 128, 30, nullptr, nullptr));
    EXPECT_GE(f.clock.sleeps->load() - sleeps, 30);
    EXPECT_EQ(std::string(payload.data(), 128), std::string(128, '\0'));
}

} // namespace
