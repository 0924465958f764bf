#include "FakeConnections.h"
#include "datapump/ChannelControlImpl.h"
#include "datapump/StreamMuxer.h"

#include <gtest/gtest.h>
#include <testsupport/LogCapture.h>
#include <testsupport/WaitUntil.h>

#include <thread>

using namespace datapumptest;
using testsupport::LogCapture;

namespace {
const char* refusedLine = "[DatapumpChannelConverter::onMuxedData]: Failed to send data to the button";

struct ByteCounter : datapump::ChannelControl::Listener {
    void onDataReceived(const uint8_t*, uint16_t length) override { bytes += length; }
    std::atomic<int> bytes{0};
};
} // namespace

// What a send reports when the bytes do not all reach the connection.
TEST(StreamMuxerSend, FailuresAreReportedAndARefusingConnectionIsClosed)
{
    LogCapture::instance().clear();
    const Bytes five = pattern(5, 1);
    {
        auto muxer = datapump::StreamMuxer::create({}, nullptr);
        EXPECT_FALSE(muxer->send(five.data(), 5, 1)) << "no connection";
        EXPECT_EQ(LogCapture::instance().count(refusedLine), 0);
    }
    // A long send stops at its first refused frame; the connection, which still calls itself
    // connected, may hold part of it and is closed.
    auto connection = std::make_shared<FakeLowerConnection>();
    connection->refuseFromCall = 1;
    auto muxer = datapump::StreamMuxer::create(connection, nullptr);
    const Bytes big = pattern(3 * 2048, 2);
    EXPECT_FALSE(muxer->send(big.data(), int64_t(big.size()), 1));
    EXPECT_EQ(connection->takeCalls().size(), 1u);
    EXPECT_EQ(connection->refused, 1) << "nothing after the refused frame";
    EXPECT_EQ(connection->closeCalls, 1);
    EXPECT_EQ(LogCapture::instance().count(refusedLine), 1);

    // A connection that is down already is not closed again.
    LogCapture::instance().clear();
    connection->refuseFromCall = 0;
    EXPECT_FALSE(muxer->send(five.data(), 5, 1));
    EXPECT_EQ(connection->closeCalls, 1);
    EXPECT_EQ(LogCapture::instance().count(refusedLine), 1);
}

TEST(StreamMuxerConnection, ReplacingTheConnectionDetachesTheOldOne)
{
    auto first = std::make_shared<FakeLowerConnection>();
    auto second = std::make_shared<FakeLowerConnection>();
    auto muxer = datapump::StreamMuxer::create(first, nullptr);
    ByteCounter counter;
    muxer->registerListener(1, &counter);
    auto oldReceiver = first->currentReceiver();
    muxer->setConnection(second);
    first->deliver(frame(1, Bytes{1, 2, 3, 4}));
    EXPECT_EQ(counter.bytes, 0) << "the old connection's receive function does nothing now";
    second->deliver(frame(1, Bytes{1, 2, 3, 4}));
    EXPECT_EQ(counter.bytes, 4);
    const Bytes one = {7};
    ASSERT_TRUE(muxer->send(one.data(), 1, 1));
    EXPECT_TRUE(first->takeCalls().empty());
    EXPECT_EQ(decode(second->stream()).headers.at(0).sequence, 0);

    // A receive function kept past the muxer's end reaches nothing.
    auto kept = second->currentReceiver();
    muxer.reset();
    EXPECT_EQ(second->callbackChanges, 2) << "attached, then detached by the destructor";
    const Bytes f = frame(1, Bytes{1, 2, 3, 4});
    kept(f.data(), int64_t(f.size()));
    oldReceiver(f.data(), int64_t(f.size()));
    EXPECT_EQ(counter.bytes, 4);
}

TEST(StreamMuxerConnection, ReceivingWithTheConnectionGoneLogsAndDrops)
{
    LogCapture::instance().clear();
    auto connection = std::make_shared<FakeLowerConnection>();
    auto muxer = datapump::StreamMuxer::create(connection, nullptr);
    ByteCounter counter;
    muxer->registerListener(1, &counter);
    auto receiver = connection->currentReceiver();
    connection.reset();
    const Bytes f = frame(1, Bytes{1, 2, 3, 4});
    receiver(f.data(), int64_t(f.size()));
    EXPECT_EQ(counter.bytes, 0);
    EXPECT_EQ(LogCapture::instance().count("[datapump::StreamMuxer::onServerDataReceived] _connection is invalid!"), 1);
}

// Once closeChannel has returned, the channel's listener is not called again, and closeChannel
// waits for a delivery under way on the receiving thread.
TEST(StreamMuxerChannels, CloseChannelWaitsForADeliveryUnderWay)
{
    auto connection = std::make_shared<FakeLowerConnection>();
    datapump::ChannelControlImpl control(connection);
    struct Blocking : datapump::ChannelControl::Listener {
        void onDataReceived(const uint8_t*, uint16_t) override
        {
            ++calls;
            entered = true;
            testsupport::waitUntil([&] { return release.load(); });
            leftAt = ++clock;
        }
        std::atomic<int> calls{0};
        std::atomic<bool> entered{false}, release{false};
        std::atomic<int> leftAt{0};
        std::atomic<int>& clock;
        explicit Blocking(std::atomic<int>& c) : clock(c) {}
    };
    std::atomic<int> clock{0};
    Blocking listener(clock);
    const uint8_t id = control.openChannel("blocking", 1, &listener);
    ASSERT_EQ(id, 1);
    std::thread receiving([&] { connection->deliver(frame(id, Bytes{1, 2, 3, 4})); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return listener.entered.load(); }));
    std::atomic<int> closedAt{0};
    std::thread closing([&] {
        control.closeChannel(id);
        closedAt = ++clock;
    });
    EXPECT_FALSE(testsupport::waitUntil([&] { return closedAt.load() != 0; }, std::chrono::milliseconds(100)))
        << "closeChannel returned while the listener was still running";
    listener.release = true;
    receiving.join();
    closing.join();
    EXPECT_LT(listener.leftAt.load(), closedAt.load());
    connection->deliver(frame(id, Bytes{1, 2, 3, 4}));
    EXPECT_EQ(listener.calls, 1);
}

TEST(StreamMuxerChannels, AListenerMayCloseItsOwnChannelFromItsCall)
{
    auto connection = std::make_shared<FakeLowerConnection>();
    datapump::ChannelControlImpl control(connection);
    struct SelfClosing : datapump::ChannelControl::Listener {
        void onDataReceived(const uint8_t*, uint16_t) override
        {
            ++calls;
            control->closeChannel(id);
        }
        datapump::ChannelControlImpl* control = nullptr;
        uint8_t id = 0;
        int calls = 0;
    } listener;
    listener.control = &control;
    listener.id = control.openChannel("self", 1, &listener);
    Bytes twoFrames = frame(listener.id, Bytes{1});
    const Bytes second = frame(listener.id, Bytes{2});
    twoFrames.insert(twoFrames.end(), second.begin(), second.end());
    connection->deliver(twoFrames);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(control.getChannel(listener.id));
}

// Concurrent senders take turns chunk by chunk; every frame is written whole and each channel's
// bytes arrive in order.
TEST(StreamMuxerSend, ConcurrentSendersInterleaveWholeFrames)
{
    auto connection = std::make_shared<FakeLowerConnection>();
    auto muxer = datapump::StreamMuxer::create(connection, nullptr);
    std::vector<Bytes> sent;
    for (int i = 0; i < 4; ++i)
        sent.push_back(pattern(100000 + 333 * i, 10 + i));
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i)
        senders.emplace_back([&, i] {
            for (size_t at = 0; at < sent[i].size(); at += 5000)
                ASSERT_TRUE(muxer->send(sent[i].data() + at, int64_t(std::min<size_t>(5000, sent[i].size() - at)), uint8_t(i + 1)));
        });
    for (auto& t : senders)
        t.join();
    const auto decoded = decode(connection->stream());
    EXPECT_TRUE(decoded.aligned);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(decoded.channels.at(uint8_t(i + 1)), sent[i]) << "channel " << i + 1;
    for (size_t i = 0; i < decoded.headers.size(); ++i)
        ASSERT_EQ(decoded.headers[i].sequence, uint8_t(i));
}
