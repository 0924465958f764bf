#include "button/link/CBlockCircularBuffer.h"
#include "button/link/ChannelTCP.h"

#include "LinkTestSupport.h"

#include <testsupport/LogCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace linktest;

namespace {

// One channel on an injected clock with its two buffers.
struct End {
    explicit End(FakeClock& clock, uint8_t id = 1) : channel(id, in, out, clock.clock()), clock(clock) {}
    std::shared_ptr<CBlockCircularBuffer> in = std::make_shared<CBlockCircularBuffer>(1 << 16, "in", 4096);
    std::shared_ptr<CBlockCircularBuffer> out = std::make_shared<CBlockCircularBuffer>(1 << 16, "out", 4096);
    ChannelTCP channel;
    FakeClock& clock;

    // One data packet as getPacket builds it for a report ("" when none).
    std::string take(uint16_t room = 1024, bool* sizeProblem = nullptr)
    {
        std::string buffer(room, '\0');
        bool problem = false;
        uint32_t fresh = 0, resent = 0;
        channel.clearPendingMarks();
        const bool ok = channel.getPacket(&buffer[0], room, uint32_t(clock.ms->load()), &fresh, &resent, &problem);
        if (sizeProblem)
            *sizeProblem = problem;
        return ok ? buffer.substr(0, room) : std::string();
    }
    std::string ack()
    {
        std::string buffer(64, '\0');
        uint16_t room = 64;
        return channel.getAckPacket(&buffer[0], room) ? buffer.substr(0, room) : std::string();
    }
    void give(const std::string& p) { channel.processPacket(p.data(), uint16_t(p.size())); }
    std::string delivered()
    {
        std::string bytes(in->getNumBytesForRead(), '\0');
        in->read(&bytes[0], uint32_t(bytes.size()), true);
        return bytes;
    }
};

TEST(ChannelTCP, IdsWrapFrom65535To1OnlyWithNothingOutstanding)
{
    FakeClock clock;
    End a(clock), b(clock);
    auto& log = testsupport::LogCapture::instance();
    for (uint32_t i = 1; i <= 65535; ++i) {
        ASSERT_TRUE(a.out->write("z", 1));
        const std::string p = a.take();
        ASSERT_EQ(header(p.data()).id, i);
        b.give(p);
        clock.advance(1);
        if (i < 65535)
            a.give(b.ack());
    }
    EXPECT_EQ(b.delivered(), std::string(65535, 'z'));
    // 65535 is outstanding: no new packet, logged as an error.
    log.clear();
    ASSERT_TRUE(a.out->write("w", 1));
    EXPECT_EQ(a.take(), "");
    EXPECT_EQ(log.count("mvLastPacketID == TROMPDATAPACKET_MAXPACKETID"), 1);
    a.give(b.ack());
    EXPECT_EQ(a.channel.outstandingPackets(), 0);
    const std::string p = a.take();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(header(p.data()).id, 1);
    b.give(p);
    EXPECT_EQ(b.delivered(), "w"); // 1 after 65535 is in order
}

TEST(ChannelTCP, GapsAskForOneResendPerWindowAndRepeatsStaySilent)
{
    FakeClock clock;
    End b(clock);
    for (uint16_t id = 1; id <= 4; ++id)
        b.give(packet(1, id, 0, 0, "x"));
    ASSERT_EQ(b.delivered(), "xxxx");
    clock.advance(200);
    struct Step {
        uint16_t id;
        uint64_t advance;
        uint8_t reason; // in the next outgoing header
    };
    const std::vector<Step> steps = {
        {4, 0, 0},    // a repeat: dropped silently
        {7, 0, 1},    // ahead of 5: lost, one request
        {7, 1000, 0}, // a second gap within 3250 ms asks for nothing
        {8, 3251, 1}, // after 3250 ms it may ask again
        {5, 0, 0},    // in order
    };
    for (const Step& s : steps) {
        clock.advance(s.advance + 100);
        b.give(packet(1, s.id, 0, 0, "y"));
        const std::string a = b.ack();
        ASSERT_FALSE(a.empty()) << s.id;
        EXPECT_EQ(header(a.data()).reason, s.reason) << s.id;
    }
    EXPECT_EQ(b.delivered(), "y");
}

TEST(ChannelTCP, AcknowledgementsFreeRecordsAndConsumeTheirBytes)
{
    FakeClock clock;
    End a(clock);
    auto& log = testsupport::LogCapture::instance();
    ASSERT_TRUE(a.out->write(std::string(120, 'q').data(), 120));
    for (int i = 0; i < 12; ++i)
        ASSERT_FALSE(a.take(18).empty()); // 10 bytes each
    EXPECT_EQ(a.channel.outstandingPackets(), 12);
    a.give(packet(1, 0, 5, 0, ""));
    EXPECT_EQ(a.channel.outstandingPackets(), 7);
    EXPECT_EQ(a.out->getNumBytesForRead(), 70u);
    a.give(packet(1, 0, 10, 0, "")); // frees 6 to 10
    EXPECT_EQ(a.channel.outstandingPackets(), 2);
    EXPECT_EQ(a.out->getNumBytesForRead(), 20u);
    a.give(packet(1, 0, 10, 0, "")); // the same again changes nothing
    EXPECT_EQ(a.channel.outstandingPackets(), 2);

    log.clear();
    a.give(packet(1, 0, uint16_t(11 + 151), 0, "")); // 151 ahead of the expected 11
    EXPECT_EQ(a.channel.outstandingPackets(), 2);
    EXPECT_EQ(log.count("not a previous packet, realAck = 1!"), 1);

    // A reason of 0x80 or more does not start resend mode; 1 does.
    a.give(packet(1, 0, 0, 0x80, ""));
    a.give(packet(1, 0, 10, 0x80, ""));
    EXPECT_FALSE(a.channel.inResendMode());
    a.give(packet(1, 0, 10, 1, ""));
    EXPECT_TRUE(a.channel.inResendMode());
    EXPECT_EQ(log.count("RESEND requested by PEER on channel 1 because of Packet Lost"), 1);
    // Resends the oldest first.
    EXPECT_EQ(header(a.take().data()).id, 11);
    a.give(packet(1, 0, 12, 0, ""));
    EXPECT_FALSE(a.channel.inResendMode());
    EXPECT_EQ(a.out->getNumBytesForRead(), 0u);
}

TEST(ChannelTCP, AfterAResetThePeersPacketsWaitForItsFirst)
{
    FakeClock clock;
    End b(clock);
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    b.give(packet(1, 2, 0, 0, "two"));
    b.give(packet(1, 3, 0, 0, "three"));
    EXPECT_EQ(log.count("thrown away during active RESET on channel 1"), 1);
    EXPECT_EQ(b.ack(), ""); // no acknowledgement-only packets in the reset phase
    b.give(packet(1, 1, 0, 0, "one"));
    b.give(packet(1, 2, 0, 0, "two"));
    EXPECT_FALSE(b.channel.inResetPhase());
    EXPECT_EQ(b.delivered(), "onetwo");

    // Acknowledgement-only packets: one at once for news, then one per 100 ms.
    EXPECT_EQ(header(b.ack().data()).ack, 2);
    EXPECT_EQ(b.ack(), "");
    clock.advance(99);
    EXPECT_EQ(b.ack(), "");
    clock.advance(1);
    EXPECT_EQ(header(b.ack().data()).ack, 2);

    // In-buffer overflow: dropped, reason 2 in the next header, and the peer must send it again.
    auto tiny = std::make_shared<CBlockCircularBuffer>(4, "tiny", 4096);
    ChannelTCP c(1, tiny, std::make_shared<CBlockCircularBuffer>(64, "o", 4096), clock.clock());
    const std::string big = packet(1, 1, 0, 0, "12345");
    c.processPacket(big.data(), uint16_t(big.size()));
    EXPECT_EQ(tiny->getNumBytesForRead(), 0u);
    char ackPacket[8];
    uint16_t room = 8;
    clock.advance(100);
    ASSERT_TRUE(c.getAckPacket(ackPacket, room));
    EXPECT_EQ(header(ackPacket).reason, 2);
    EXPECT_EQ(header(ackPacket).ack, 0);
    const std::string fits = packet(1, 1, 0, 0, "1234");
    c.processPacket(fits.data(), uint16_t(fits.size()));
    EXPECT_EQ(tiny->getNumBytesForRead(), 4u);
}

TEST(ChannelTCP, SilenceStartsResendPassesEvery3000Ms)
{
    FakeClock clock;
    End a(clock);
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    ASSERT_TRUE(a.out->write("aaabbbccc", 9));
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(a.take(11).empty());
    clock.advance(3000);
    EXPECT_EQ(a.take(), ""); // not yet: above 3000 ms
    clock.advance(1);
    // One pass: 1, 2, 3 in one report, then nothing more in it.
    std::string buffer(64, '\0');
    uint32_t fresh = 0, resent = 0;
    bool problem = false;
    a.channel.clearPendingMarks();
    std::vector<uint16_t> ids;
    for (;;) {
        uint16_t room = 64;
        if (!a.channel.getPacket(&buffer[0], room, uint32_t(clock.ms->load()), &fresh, &resent, &problem))
            break;
        ids.push_back(header(buffer.data()).id);
        EXPECT_EQ(buffer.substr(8, 3), std::string(3, char('a' + ids.size() - 1)));
    }
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(resent, 33u);
    EXPECT_EQ(fresh, 0u);
    EXPECT_EQ(log.count("timeout on packet 1, RESEND requested on channel 1"), 1);

    // No new data in resend mode, and nothing until the next pass is due.
    ASSERT_TRUE(a.out->write("ddd", 3));
    clock.advance(2000);
    EXPECT_EQ(a.take(), "");
    clock.advance(1001);
    EXPECT_EQ(a.take(), ""); // this turn only opens the next pass
    EXPECT_EQ(header(a.take().data()).id, 1);
    a.give(packet(1, 0, 3, 0, ""));
    EXPECT_FALSE(a.channel.inResendMode());
    EXPECT_EQ(header(a.take().data()).id, 4);
}

TEST(ChannelTCP, APacketThatDoesNotFitEndsTheReportEvenOutsideResendMode)
{
    FakeClock clock;
    End a(clock);
    ASSERT_TRUE(a.out->write(std::string(200, 'r').data(), 200));
    ASSERT_EQ(header(a.take(108).data()).length, 100);
    bool problem = false;
    EXPECT_EQ(a.take(50, &problem), "");
    EXPECT_TRUE(problem);
    problem = false;
    EXPECT_EQ(a.take(8, &problem), "");
    EXPECT_TRUE(problem);
    EXPECT_EQ(header(a.take(108).data()).id, 2);
}

TEST(ChannelTCP, AResetDropsUnsentBytesAndStartsFromId1)
{
    FakeClock clock;
    End a(clock);
    ASSERT_TRUE(a.out->write("abc", 3));
    ASSERT_FALSE(a.take().empty());
    clock.advance(3001);
    ASSERT_FALSE(a.take().empty()); // resent
    ASSERT_TRUE(a.channel.inResendMode());
    a.channel.reset(true);
    EXPECT_EQ(a.out->getNumBytesForRead(), 0u);
    EXPECT_EQ(a.channel.outstandingPackets(), 0);
    EXPECT_FALSE(a.channel.inResendMode());
    ASSERT_TRUE(a.out->write("xyz", 3));
    const std::string p = a.take();
    EXPECT_EQ(header(p.data()).id, 1);
    EXPECT_EQ(p.substr(8), "xyz");
}

} // namespace
