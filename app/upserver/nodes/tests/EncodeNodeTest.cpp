// The H.264 encode node with a scripted encoder and with the real one.
#include "NodeTestSupport.h"

#include "upserver/nodes/FixedSizeMemoryPoolImp.h"
#include "upserver/nodes/PipelineData.h"
#include "upserver/nodes/VideoEncodeH264Node.h"
#include "upserver/nodes/VideoFrameH264.h"

#include "codecs/EDSTimestampProvider.h"

#include "testsupport/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace upserver;

namespace {

struct FixedClock : EDSTimestampProvider {
    uint32_t getTimestamp() override { return 123456; }
};

std::shared_ptr<VideoFrame> picture(int width, int height, uint8_t first, const std::shared_ptr<FixedSizeMemoryPool>& pool)
{
    auto frame = nodetest::solidPicture(width, height, 0x00406080, pool);
    frame->data.get()[0] = first;
    return frame;
}

std::shared_ptr<VideoFrameH264> take(VideoEncodeH264Node& node)
{
    if (!testsupport::spinUntil([&] { return node.hasOutput(); }, 20000))
        return {};
    return std::dynamic_pointer_cast<VideoFrameH264>(node.processOutput());
}

struct ScriptedNode {
    explicit ScriptedNode(int chunkSize = 64 * 36 * 4, EDSTimestampProvider* clock = nullptr)
        : pool(std::make_shared<FixedSizeMemoryPoolImp>(chunkSize))
    {
        NodeFactories factories;
        factories.encoder = [this] { return std::make_unique<nodetest::ScriptedEncoder>(script); };
        node = std::make_unique<VideoEncodeH264Node>(pool, clock, factories);
        node->setListener(listener);
    }
    std::shared_ptr<nodetest::ScriptedEncoder::Script> script = std::make_shared<nodetest::ScriptedEncoder::Script>();
    std::shared_ptr<FixedSizeMemoryPoolImp> pool;
    std::shared_ptr<nodetest::RecordingListener> listener = std::make_shared<nodetest::RecordingListener>();
    std::unique_ptr<VideoEncodeH264Node> node;
};

} // namespace

// Pictures arriving while the encoder is busy replace each other: the newest is encoded next, once
// the previous frame has been taken; frame numbers count encoded frames without gaps.
TEST(EncodeNode, EncodesTheNewestPictureAndNumbersFramesWithoutGaps)
{
    ScriptedNode f;
    f.script->hold = true;
    EXPECT_TRUE(f.node->isReadyForInput());
    EXPECT_TRUE(f.node->processInput(picture(64, 36, 1, f.pool)));
    ASSERT_TRUE(f.script->waitInside(1, 10000));
    for (uint8_t n : {2, 3, 4})
        EXPECT_TRUE(f.node->processInput(picture(64, 36, n, f.pool)));
    f.script->release();
    auto first = take(*f.node);
    ASSERT_TRUE(first);
    auto second = take(*f.node);
    ASSERT_TRUE(second);
    EXPECT_EQ(f.script->firstBytes, (std::vector<uint8_t>{1, 4}));
    EXPECT_EQ(first->header().frameNumber, 1u);
    EXPECT_EQ(second->header().frameNumber, 2u);
    EXPECT_EQ(second->header().frameType, 3);
    EXPECT_EQ(second->length(), 100);
    EXPECT_EQ(second->data()[0], 4);
    EXPECT_EQ(second->header().timestamp, 0u) << "no time-stamp provider";
    EXPECT_EQ(second->header().version, 1);
    EXPECT_EQ(f.node->droppedCount(), 2);
    EXPECT_GE(f.listener->readyForInput.load(), 2);
    EXPECT_GE(f.listener->hasOutput.load(), 2);

    // Another item: refused, and the waiting picture is gone.
    f.script->hold = true;
    EXPECT_TRUE(f.node->processInput(picture(64, 36, 5, f.pool)));
    ASSERT_TRUE(f.script->waitInside(3, 10000));
    EXPECT_TRUE(f.node->processInput(picture(64, 36, 6, f.pool)));
    EXPECT_FALSE(f.node->processInput(std::make_shared<PipelineData>()));
    f.script->release();
    ASSERT_TRUE(take(*f.node));
    EXPECT_TRUE(f.node->processInput(picture(64, 36, 7, f.pool)));
    ASSERT_TRUE(take(*f.node));
    EXPECT_EQ(f.script->firstBytes, (std::vector<uint8_t>{1, 4, 5, 7}));
}

// The encoder gets the chunk size as its room (at most one data-plane message); a frame that does
// not fit comes out empty with type 0 and the next one from a reset encoder; a time-stamp provider
// stamps every frame.
TEST(EncodeNode, FramesThatDoNotFitComeOutEmpty)
{
    FixedClock clock;
    ScriptedNode f(64 * 36 * 4, &clock);
    f.script->length = 64 * 36 * 4 + 1;
    f.node->processInput(picture(64, 36, 1, f.pool));
    auto frame = take(*f.node);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->length(), 0);
    EXPECT_EQ(frame->header().frameType, 0);
    EXPECT_EQ(frame->header().timestamp, 123456u);
    EXPECT_EQ(frame->header().width, 64);
    EXPECT_EQ(frame->header().height, 36);
    EXPECT_EQ(f.script->capacities, (std::vector<int>{64 * 36 * 4}));
    // The next frame comes from a reset encoder.
    f.script->length = 10;
    f.node->processInput(picture(64, 36, 2, f.pool));
    frame = take(*f.node);
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.script->resets, 1);
    EXPECT_EQ(frame->header().frameType, 1);
    EXPECT_EQ(frame->length(), 10);

    ScriptedNode big(3840 * 2160 * 4);
    big.node->processInput(picture(64, 36, 1, big.pool));
    ASSERT_TRUE(take(*big.node));
    EXPECT_EQ(big.script->capacities, (std::vector<int>{VideoEncodeH264Node::kMaxEncodedSize}));
}

// With x264: the first frame, the frame after a restart and the first frame of a new size are key
// frames carrying their size; the frame counter goes on.
TEST(EncodeNode, RestartAndNewSizeGiveKeyFrames)
{
    auto pool = std::make_shared<FixedSizeMemoryPoolImp>(1920 * 1080 * 4);
    VideoEncodeH264Node node(pool, nullptr);
    struct Step {
        int width, height;
        bool restart;
        uint16_t type;
    };
    uint32_t number = 0;
    for (const Step& s : {Step{1280, 720, false, 1}, Step{1280, 720, false, 3}, Step{1280, 720, true, 1},
                          Step{1920, 1080, false, 1}, Step{1920, 1080, false, 3}}) {
        SCOPED_TRACE(++number);
        if (s.restart)
            node.restartEncoder();
        node.processInput(picture(s.width, s.height, uint8_t(number * 40), pool));
        auto frame = take(node);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->header().frameType, s.type);
        EXPECT_EQ(frame->header().width, s.width);
        EXPECT_EQ(frame->header().height, s.height);
        EXPECT_EQ(frame->header().frameNumber, number);
        EXPECT_GT(frame->length(), 0);
    }
}

// As the element pipeline's screen chain: a picture equal to the last one encoded gives no frame,
// except while the encoder refines it (after a frame above 30,000 bytes until one below 200) and
// after a restart (a key frame); every changed picture gives one.
TEST(EncodeNode, UnchangedPicturesGiveNoFrameUnlessRefiningOrRestarted)
{
    ScriptedNode f;
    auto offer = [&](uint8_t first, bool expectFrame) {
        const int taken = f.listener->readyForInput.load();
        f.node->processInput(picture(64, 36, first, f.pool));
        // The node took the picture (encoded or not) before the next one comes.
        EXPECT_TRUE(testsupport::spinUntil([&] { return f.listener->readyForInput.load() > taken; }, 20000));
        if (expectFrame)
            EXPECT_TRUE(take(*f.node));
    };
    struct Step {
        uint8_t first;
        int length; // of the frame, when one is encoded
        bool restart;
        bool encoded;
    };
    const Step steps[] = {
        {1, 100, false, true},     // new
        {1, 100, false, false},    // unchanged: nothing
        {2, 40000, false, true},   // new and large: refinement starts
        {2, 10000, false, true},   // unchanged, refined
        {2, 150, false, true},     // unchanged, refined to a small frame: refinement ends
        {2, 100, false, false},    // unchanged, converged: nothing
        {2, 100, true, true},      // unchanged, but a restart asks for a key frame
        {3, 100, false, true},     // new
    };
    std::vector<uint8_t> expected;
    for (const Step& s : steps) {
        f.script->length = s.length;
        if (s.restart)
            f.node->restartEncoder();
        offer(s.first, s.encoded);
        if (s.encoded)
            expected.push_back(s.first);
    }
    EXPECT_EQ(f.script->firstBytes, expected);
}

// A source at 120 Hz of changing pictures: the node sends no more than its frame rate (plus the
// budget's two frames), however the machine schedules it.
TEST(EncodeNode, ASourceAt120HzGetsNoMoreThanTheLimit)
{
    for (int limit : {30, 15}) {
        SCOPED_TRACE(limit);
        ScriptedNode f;
        f.node->setFramesPerSecond(limit);
        int frames = 0;
        const auto t0 = std::chrono::steady_clock::now();
        uint8_t first = 0;
        while (std::chrono::steady_clock::now() - t0 < std::chrono::milliseconds(1500)) {
            f.node->processInput(picture(64, 36, ++first, f.pool));
            if (f.node->hasOutput() && f.node->processOutput())
                ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(8333));
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        EXPECT_GE(frames, 1);
        EXPECT_LE(frames, int((limit + 1) * seconds) + 2) << frames << " frames in " << seconds << " s";
    }
}
