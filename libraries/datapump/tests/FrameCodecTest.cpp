#include "FakeConnections.h"
#include "datapump/ChannelControlImpl.h"
#include "datapump/StreamMuxer.h"
#include "datapump/framemux.h"

#include <gtest/gtest.h>

#include <random>

using namespace datapumptest;

namespace {

// A channel listener that keeps what arrives and how many calls it took.
struct Collector : datapump::ChannelControl::Listener {
    void onDataReceived(const uint8_t* data, uint16_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        bytes.insert(bytes.end(), data, data + length);
        ++calls;
    }
    Bytes take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return bytes;
    }
    std::mutex mutex;
    Bytes bytes;
    int calls = 0;
};

struct Muxed {
    std::shared_ptr<FakeLowerConnection> connection = std::make_shared<FakeLowerConnection>();
    std::vector<std::pair<uint8_t, Bytes>> frames; // what the frame handler saw
    std::shared_ptr<datapump::StreamMuxer> muxer = datapump::StreamMuxer::create(
        connection, [this](const uint8_t* d, uint16_t n, uint8_t c) { frames.push_back({c, Bytes(d, d + n)}); });
};

} // namespace

// Each frame reaches the connection in one call: header, payload, zero padding.
TEST(FrameCodec, FiveBytesOnAFreshMuxerAreOneFrameAndTheNextFrameCarriesSequenceOne)
{
    Muxed m;
    const Bytes abcde = {0x41, 0x42, 0x43, 0x44, 0x45};
    ASSERT_TRUE(m.muxer->send(abcde.data(), 5, 2));
    const auto calls = m.connection->takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Bytes{0x05, 0x00, 0x02, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x00, 0x00, 0x00}));
    ASSERT_TRUE(m.muxer->send(abcde.data(), 4, 2));
    const auto next = m.connection->takeCalls();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], (Bytes{0x04, 0x00, 0x02, 0x01, 0x41, 0x42, 0x43, 0x44})) << "an aligned payload has no padding";
}

TEST(FrameCodec, SendsAreCutIntoFramesOfAtMost2048WithConsecutiveSequenceNumbers)
{
    Muxed m;
    const Bytes data = pattern(4096, 1);
    ASSERT_TRUE(m.muxer->send(data.data(), int64_t(data.size()), 9));
    auto decoded = decode(m.connection->stream());
    ASSERT_EQ(decoded.headers.size(), 2u);
    EXPECT_EQ(decoded.headers[0].length, 2048);
    EXPECT_EQ(decoded.headers[1].length, 2048);
    EXPECT_EQ(decoded.headers[0].sequence, 0);
    EXPECT_EQ(decoded.headers[1].sequence, 1);
    EXPECT_EQ(decoded.channels[9], data);

    m.connection->takeCalls();
    EXPECT_TRUE(m.muxer->send(data.data(), 0, 9)) << "0 bytes: nothing to write";
    EXPECT_TRUE(m.muxer->send(data.data(), -1, 9));
    EXPECT_TRUE(m.connection->takeCalls().empty());

    for (int i = 0; i < 254; ++i)
        ASSERT_TRUE(m.muxer->send(data.data(), 1, 9));
    ASSERT_TRUE(m.muxer->send(data.data(), 1, 9));
    decoded = decode(m.connection->stream());
    ASSERT_EQ(decoded.headers.size(), 255u);
    EXPECT_EQ(decoded.headers.front().sequence, 2);
    EXPECT_EQ(decoded.headers[253].sequence, 255);
    EXPECT_EQ(decoded.headers.back().sequence, 0) << "after 256 frames the number starts again";
}

// Every way of cutting a received stream in two, and random cuts into many pieces, deliver the same
// bytes per channel as the stream in one block: cuts in headers, payloads and padding alike.
TEST(FrameCodec, SplitPointsDeliverTheSameBytes)
{
    Bytes stream;
    for (const auto& f : {frame(1, pattern(5, 2)), frame(2, pattern(7, 3)), frame(1, Bytes{}), frame(1, pattern(4, 4)),
                          frame(2, pattern(1, 5)), frame(1, pattern(2050, 6))})
        stream.insert(stream.end(), f.begin(), f.end());

    auto receive = [](const std::vector<Bytes>& pieces) {
        Muxed m;
        Collector one, two;
        m.muxer->registerListener(1, &one);
        m.muxer->registerListener(2, &two);
        for (const auto& p : pieces)
            m.connection->deliver(p);
        return std::make_pair(one.take(), two.take());
    };
    const auto whole = receive({stream});
    EXPECT_EQ(whole.first.size(), 5u + 4u + 2050u);
    EXPECT_EQ(whole.second.size(), 8u);

    for (size_t cut = 1; cut < stream.size(); ++cut) {
        const auto split = receive({Bytes(stream.begin(), stream.begin() + cut), Bytes(stream.begin() + cut, stream.end())});
        ASSERT_EQ(split, whole) << "cut at " << cut;
    }
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<Bytes> pieces;
        for (size_t at = 0; at < stream.size();) {
            const size_t n = std::min<size_t>(stream.size() - at, 1 + random() % 9);
            pieces.emplace_back(stream.begin() + at, stream.begin() + at + n);
            at += n;
        }
        ASSERT_EQ(receive(pieces), whole) << "round " << round;
    }
}

TEST(FrameCodec, ReceivedFramesReachTheirListenerThenTheFrameHandler)
{
    Muxed m;
    Collector three;
    m.muxer->registerListener(3, &three);
    m.connection->deliver(frame(3, Bytes{1, 2, 3}));
    m.connection->deliver(frame(4, Bytes{9})); // no listener: only the frame handler
    EXPECT_EQ(three.take(), (Bytes{1, 2, 3}));
    ASSERT_EQ(m.frames.size(), 2u);
    EXPECT_EQ(m.frames[1], (std::pair<uint8_t, Bytes>{4, Bytes{9}}));
    m.muxer->unregisterListener(3);
    m.connection->deliver(frame(3, Bytes{4}));
    EXPECT_EQ(three.calls, 1);
}

// Channel 0 reaches the channel table only; a channel nobody listens to is dropped.
TEST(FrameCodec, ChannelZeroReachesTheChannelControlOnly)
{
    auto connection = std::make_shared<FakeLowerConnection>();
    datapump::ChannelControlImpl control(connection);
    Collector one;
    ASSERT_EQ(control.openChannel("a", 1, &one), 1);
    Bytes open = {1, 0, 0, 0, 52, 0, 0, 0, 7, 'p'};
    open.resize(52);
    open[50] = 0x10;
    connection->deliver(frame(0, open));
    connection->deliver(frame(7, Bytes{1, 2, 3, 4}));
    auto peer = control.getChannel(7);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->getName().value, "p");
    EXPECT_EQ(peer->getPort().value, 0x10);
    EXPECT_TRUE(one.take().empty());
}

TEST(FrameCodec, CreateRefusesAMissingAllocator)
{
    EXPECT_EQ(framemux_create(nullptr), nullptr);
    FrameMuxAllocator noFree{[](size_t n) { return std::malloc(n); }, nullptr};
    EXPECT_EQ(framemux_create(&noFree), nullptr);
    FrameMuxAllocator failing{[](size_t) -> void* { return nullptr; }, [](void* p) { std::free(p); }};
    EXPECT_EQ(framemux_create(&failing), nullptr);
    FrameMux* none = nullptr;
    framemux_destroy(&none);
    framemux_destroy(nullptr);
}
