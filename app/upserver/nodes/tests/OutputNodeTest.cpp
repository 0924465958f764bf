// The video output node against a scripted data-plane peer on loopback.
#include "DataPlanePeer.h"
#include "NodeTestSupport.h"

#include "upserver/nodes/FixedSizeMemoryPoolImp.h"
#include "upserver/nodes/VideoFrameH264.h"
#include "upserver/nodes/VideoOutputNode.h"

#include "connection/MyPlatform.h"

#include "testsupport/LogCapture.h"

#include <unifiedprotocoldataplane/FrameAck.h>

#include <gtest/gtest.h>

using namespace upserver;
using pipelinetest::DataPlanePeer;
using pipelinetest::LoopbackConnectionClient;
using pipelinetest::waitUntil;
using testsupport::LogCapture;

namespace {

struct ConnectionCount : VideoOutputNode::OutputListener {
    void onConnected() override { ++count; }
    int count = 0;
};

struct OutputFixture {
    OutputFixture()
    {
        node = std::make_shared<VideoOutputNode>(connections, &platform, &client, "127.0.0.1");
        node->setListener(wake);
    }
    bool connect()
    {
        node->startConnect("S1/1/1/video", peer.encryptionKey, peer.authenticationKey);
        return waitUntil([&] { return node->isConnected(); }, 10000);
    }
    // An encoded frame of `length` bytes, each the low byte of its number.
    std::shared_ptr<VideoFrameH264> frame(uint16_t type, uint32_t number, int length = 40)
    {
        FixedSizeMemoryPool::Buffer data = pool->allocate();
        std::memset(data.get(), int(number & 0xFF), size_t(length));
        VideoFrameHeader header;
        header.frameType = type;
        header.width = 64;
        header.height = 36;
        header.frameNumber = number;
        return std::make_shared<VideoFrameH264>(std::move(data), header, length);
    }
    // Hands frames over as the pipeline does and waits until the peer has `total` frames.
    bool send(const std::vector<std::pair<uint16_t, uint32_t>>& frames, size_t total)
    {
        for (const auto& f : frames)
            node->processInput(frame(f.first, f.second));
        return waitUntil([&] { return peer.frames.size() >= total; }, 10000);
    }
    std::vector<uint32_t> received(int connection = 0)
    {
        std::vector<uint32_t> numbers;
        for (const auto& f : peer.frames)
            if (connection == 0 || f.connection == connection)
                numbers.push_back(f.header.value2);
        return numbers;
    }

    DataPlanePeer peer;
    LoopbackConnectionClient client{peer.port()};
    MyPlatform platform;
    std::shared_ptr<ConnectionCount> connections = std::make_shared<ConnectionCount>();
    std::shared_ptr<nodetest::RecordingListener> wake = std::make_shared<nodetest::RecordingListener>();
    std::shared_ptr<FixedSizeMemoryPoolImp> pool = std::make_shared<FixedSizeMemoryPoolImp>(4096);
    std::shared_ptr<VideoOutputNode> node;
};

} // namespace

// Connects once with the first keys; frames before the first key frame and empty frames are
// dropped; the key frame goes first, then everything after it.
TEST(OutputNode, SendsFromTheFirstKeyFrameOn)
{
    LogCapture::instance().clear();
    OutputFixture f;
    EXPECT_FALSE(f.node->isReadyForInput()) << "not connected";
    ASSERT_TRUE(f.connect());
    f.node->startConnect("S2/1/1/video", "other", "keys");
    EXPECT_EQ(LogCapture::instance().count(
                  "[upserver::VideoOutputNode::startConnect] Avoid to create session again sessionID:S2/1/1/video"),
              1);
    EXPECT_EQ(f.connections->count, 1);
    EXPECT_TRUE(f.node->isReadyForInput());
    f.node->processInput(f.frame(3, 1));
    f.node->processInput(f.frame(3, 2));
    f.node->processInput(f.frame(1, 3, 0)); // nothing came out of the encoder
    ASSERT_TRUE(f.send({{1, 4}, {3, 5}}, 2));
    EXPECT_EQ(f.received(), (std::vector<uint32_t>{4, 5}));
    EXPECT_EQ(f.peer.frames[0].header.word2, 1);
    EXPECT_EQ(f.peer.frames[0].data, std::vector<uint8_t>(40, 4));
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoOutputNode::writeData] Key frme is sending."), 1);
    EXPECT_FALSE(f.node->processInput(std::make_shared<PipelineData>()));
    EXPECT_EQ(LogCapture::instance().count(
                  "[VideoOutputNode::processInput] Incorrect type casting, data is not a VideoFrameH264."),
              1);
    EXPECT_EQ(f.peer.descriptors, (std::vector<QString>{"S1/1/1/video"}));
    EXPECT_EQ(f.client.requests.at(0).second, "127.0.0.1:6545");
    EXPECT_EQ(f.peer.connections, 1);
}

// Ten frames in the node (queued or unacknowledged) close the window; an acknowledgement of the
// oldest opens it again.
TEST(OutputNode, TenFramesInTheNodeAtMost)
{
    OutputFixture f;
    ASSERT_TRUE(f.connect());
    ASSERT_TRUE(f.send({{1, 1}, {3, 2}, {3, 3}, {3, 4}}, 4));
    EXPECT_EQ(f.node->unacknowledgedCount(), 4);
    for (uint32_t n = 5; n <= 10; ++n)
        f.node->processInput(f.frame(3, n)); // the node's thread is busy: they wait in the queue
    EXPECT_EQ(f.node->queuedCount(), 6);
    EXPECT_FALSE(f.node->isReadyForInput());
    f.node->videoAckEvent(unifiedprotocoldataplane::FrameAck{1, 0, 0, 0, 0});
    EXPECT_TRUE(f.node->isReadyForInput());
    ASSERT_TRUE(waitUntil([&] { return f.peer.frames.size() == 10; }, 10000));
    EXPECT_EQ(f.node->unacknowledgedCount(), 9);
    EXPECT_TRUE(f.node->isReadyForInput());
    // The real acknowledgement of the newest confirms all older ones.
    f.peer.ack(10);
    ASSERT_TRUE(waitUntil([&] { return f.node->unacknowledgedCount() == 0; }, 10000));
    EXPECT_TRUE(f.node->isReadyForInput());
}

// An acknowledgement confirms the oldest outstanding frames up to its number; a late one removes
// nothing; one without outstanding frames is only logged.
TEST(OutputNode, AcknowledgementRules)
{
    struct Case {
        std::vector<uint32_t> outstanding;
        uint32_t ack;
        int left;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {{5, 6, 7}, 7, 0,
         {"[VideoOutputNode::videoAckEvent] We got already an ACK nr 7 while oldest item in header queue is still nr 5",
          "[VideoOutputNode::videoAckEvent] We got already an ACK nr 7 while oldest item in header queue is still nr 6"}},
        {{5, 6}, 4, 2,
         {"[VideoOutputNode::videoAckEvent] We still got an ACK nr 4 while oldest item in header queue is already nr 5"}},
        {{5, 6}, 5, 1, {}},
        {{}, 3, 0, {"[VideoOutputNode::videoAckEvent] Received ack but there are no outstanding frames."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ack);
        OutputFixture f;
        ASSERT_TRUE(f.connect());
        std::vector<std::pair<uint16_t, uint32_t>> frames;
        for (uint32_t n : c.outstanding)
            frames.push_back({uint16_t(frames.empty() ? 1 : 3), n});
        ASSERT_TRUE(f.send(frames, frames.size()));
        LogCapture::instance().clear();
        f.node->videoAckEvent(unifiedprotocoldataplane::FrameAck{c.ack, 0, 0, 0, 0});
        EXPECT_EQ(f.node->unacknowledgedCount(), c.left);
        EXPECT_EQ(int(LogCapture::instance().matching("[VideoOutputNode::videoAckEvent]").size()), int(c.lines.size()));
        for (const std::string& line : c.lines)
            EXPECT_EQ(LogCapture::instance().count(line), 1) << line;
    }
}

// A lost connection empties both queues and closes the window until the next connection, a second
// later; then frames wait for a key frame again.
TEST(OutputNode, DisconnectionEmptiesTheQueuesAndWaitsForAKeyFrame)
{
    OutputFixture f;
    ASSERT_TRUE(f.connect());
    ASSERT_TRUE(f.send({{1, 1}, {3, 2}}, 2));
    for (uint32_t n = 3; n <= 5; ++n)
        f.node->processInput(f.frame(3, n));
    EXPECT_EQ(f.node->queuedCount(), 3);
    f.node->disconnectedEvent("test"); // as the data plane reports it, on the node's thread
    EXPECT_EQ(f.node->queuedCount(), 0);
    EXPECT_EQ(f.node->unacknowledgedCount(), 0);
    EXPECT_FALSE(f.node->isReadyForInput());
    EXPECT_TRUE(f.node->isWaitingForKeyFrame());
    ASSERT_TRUE(waitUntil([&] { return f.connections->count == 2; }, 10000));
    EXPECT_GE(f.peer.connectionTimes.at(1) - f.peer.connectionTimes.at(0), 900);
    EXPECT_TRUE(f.node->isReadyForInput());
    ASSERT_TRUE(f.send({{3, 6}, {1, 7}, {3, 8}}, 4));
    EXPECT_EQ(f.received(2), (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(f.received(1), (std::vector<uint32_t>{1, 2}));
}
