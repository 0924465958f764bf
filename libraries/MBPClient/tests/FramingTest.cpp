// The message engine over a channel the test feeds by hand: finding prefixes in noise, requests and
// their answers, time-outs, and what a closed connection does to a waiting request.
#include "LogReader.h"
#include "ScriptedChannel.h"

#include <ErrorCodes.h>
#include <ProtocolBase.h>

#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// A protocol with one request (0x42, answered by 0x43 with one byte) and one notification (0x50,
// one byte), whose answer code 0x43 also has a handler, so that a late answer shows.
class Probe : public ProtocolBase {
public:
    Probe()
    {
        SetCmdPrefix("mbpcmd\0\0", 8);
        auto oneByte = [this](std::string& scratch) {
            scratch.assign(1, '\0');
            return readExact(&scratch[0], 1);
        };
        setReader(0x43, [this](std::string&) {
            char b = 0;
            const int got = readExact(&b, 1);
            answer = b;
            return got;
        });
        setReader(0x50, oneByte);
        setHandler(0x50, [this](const std::string& p) {
            std::lock_guard<std::mutex> lock(mutex);
            notifiedBytes.push_back(p[0]);
            return -1;
        });
        setReader(0x44, oneByte);
        setHandler(0x44, [this](const std::string& p) {
            std::lock_guard<std::mutex> lock(mutex);
            lateBytes.push_back(p[0]);
            return -1;
        });
    }
    ~Probe() override { shutdown(); }
    void OnDisconnected() override { ++disconnects; }

    std::vector<char> notified()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return notifiedBytes;
    }
    std::vector<char> lateAnswers()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lateBytes;
    }

    std::atomic<int> answer{-1};
    std::mutex mutex;
    std::vector<char> notifiedBytes;
    std::vector<char> lateBytes;
    std::atomic<int> disconnects{0};
};

struct Framing : ::testing::Test {
    void SetUp() override
    {
        probe.SetLogger(&reader.log);
        probe.SetChannel(&channel);
        ASSERT_EQ(probe.OpenConnect(false), 0);
    }
    LogReader reader;
    ScriptedChannel channel;
    Probe probe;
};

TEST_F(Framing, GarbageBeforeAMessageIsDroppedByteByByte)
{
    channel.feed(std::string("\x01\x02\x03", 3) + mbpCommand(0x50, "N"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.notified().size() == 1; }));
    EXPECT_EQ(probe.notified()[0], 'N');
    EXPECT_EQ(reader.matching("NetworkThread unknown prefix data").size(), 3u) << reader.all();
    EXPECT_EQ(reader.matching("unknown prefix data 0x01").size(), 1u);
}

TEST_F(Framing, HalfAPrefixWaitsForTheRest)
{
    channel.feed("mbpc");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reader.matching("no enough data to match prefix 4").empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    channel.feed(std::string("md\0\0", 4) + char(0x50) + "Z");
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.notified().size() == 1; }));
    EXPECT_EQ(probe.notified()[0], 'Z');
    EXPECT_TRUE(reader.matching("unknown prefix data").empty()) << reader.all();
}

TEST_F(Framing, RequestGetsItsAnswerWhileANotificationIsQueued)
{
    std::thread peer([&] {
        ASSERT_TRUE(channel.waitForWrites(1));
        channel.feed(mbpCommand(0x50, "Q") + mbpCommand(0x43, "A"));
    });
    EXPECT_EQ(probe.RequestCommand(0x42, 0x43, L"Probe", "xy", 1, 10), 0);
    peer.join();
    EXPECT_EQ(probe.answer, 'A');
    EXPECT_EQ(channel.messages().at(0), mbpCommand(0x42, "xy"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.notified().size() == 1; }));
}

TEST_F(Framing, TimeOutZeroReturnsAtOnceAndTheLateAnswerIsANotification)
{
    EXPECT_EQ(probe.RequestCommand(0x43, 0x44, L"NoWait", "", 1, 0), 0);
    EXPECT_EQ(reader.matching("NoWait command will not wait for response due to timeout is set to 0 second.").size(),
              1u);
    channel.feed(mbpCommand(0x44, "L"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.lateAnswers().size() == 1; }));
}

TEST_F(Framing, NoAnswerInTimeNamesTheCommandAndItsTimeOut)
{
    EXPECT_EQ(probe.RequestCommand(0x42, 0x43, L"Probe", "", 1, 1), mbperr::NoResponse);
    EXPECT_EQ(mbpNarrow(probe.GetErrorText()).rfind("Probe command failed to receive response packet within 1 seconds.", 0),
              0u);
    // The answer that comes afterwards is no longer awaited: without a handler it is skipped.
    channel.feed(mbpCommand(0x43, "B") + mbpCommand(0x50, "after"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.notified().size() == 1; }));
    EXPECT_EQ(probe.answer, -1);
}

TEST_F(Framing, CloseDuringAWaitCancelsTheRequest)
{
    std::thread closer([&] {
        ASSERT_TRUE(channel.waitForWrites(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        probe.CloseConnect();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(probe.RequestCommand(0x42, 0x43, L"Probe", "", 1, 20), mbperr::NoResponse);
    closer.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_EQ(mbpNarrow(probe.GetErrorText()).rfind("Cancel command failed to receive response packet within ? seconds.", 0),
              0u);
    EXPECT_EQ(probe.disconnects, 0) << "a close by the owner is no lost connection";
}

TEST(FramingOpen, ChannelThatDoesNotOpenAndReConnectWithoutChannel)
{
    ScriptedChannel channel;
    channel.failOpen(true);
    Probe probe;
    probe.SetChannel(&channel);
    EXPECT_EQ(probe.OpenConnect(false), mbperr::NoResponse);
    EXPECT_EQ(mbpNarrow(probe.GetErrorText()).rfind("? command failed to receive response packet within ... seconds.", 0),
              0u);
    EXPECT_EQ(probe.ReConnect(), mbperr::InitObject);
}

TEST(FramingOpen, LostChannelEndsTheNetworkThreadAndNotifiesOnce)
{
    ScriptedChannel channel(100);
    Probe probe;
    probe.SetChannel(&channel);
    ASSERT_EQ(probe.OpenConnect(true), 0);
    // A prefix whose code byte never comes: the read fails while the channel still reports open.
    channel.feed("mbpcmd");
    channel.feed(std::string("\0\0", 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return probe.disconnects == 1; }));
    EXPECT_FALSE(probe.isRunning());
    EXPECT_EQ(probe.GetErrorCode(), mbperr::GracefullyClosed);
}

} // namespace
