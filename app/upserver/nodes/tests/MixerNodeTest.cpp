// The video mixer node: layouts, composition, pass-through and pacing (on a manual clock).
#include "NodeTestSupport.h"

#include "upserver/nodes/FixedSizeMemoryPoolImp.h"
#include "upserver/nodes/VideoMixerNode.h"
#include "upserver/nodes/VideoMixerNodeInput.h"

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace upserver;
using testsupport::LogCapture;

namespace {

constexpr uint32_t kRed = 0x00FF0000, kBlue = 0x000000FF, kGreen = 0x0000FF00;

// The steady clock unless a test paces the mixer itself.
struct MixerFixture {
    explicit MixerFixture(UPStreamDescription d = {1920, 1080, 0, 0},
                          std::shared_ptr<nodetest::ManualClock> manual = nullptr)
        : clock(std::move(manual)), pool(std::make_shared<FixedSizeMemoryPoolImp>(d.width * d.height * 4)),
          mixer(VideoMixerNode::create(pool, clock))
    {
        mixer->setListener(listener);
        mixer->setStreamDescription(d);
    }
    ~MixerFixture()
    {
        mixer->getInput1()->setEnabled(false);
    }
    // Feeds both pictures, enables both inputs and takes the first composed picture.
    std::shared_ptr<VideoFrame> compose(std::shared_ptr<VideoFrame> one, std::shared_ptr<VideoFrame> two)
    {
        mixer->getInput1()->processInput(one);
        mixer->getInput2()->processInput(two);
        mixer->getInput1()->setEnabled(true);
        mixer->getInput2()->setEnabled(true);
        const bool composed = testsupport::spinUntil([&] { return mixer->hasOutput(); }, 10000);
        auto out = composed ? std::dynamic_pointer_cast<VideoFrame>(mixer->processOutput()) : nullptr;
        mixer->getInput1()->setEnabled(false);
        return out;
    }
    std::shared_ptr<nodetest::ManualClock> clock;
    std::shared_ptr<FixedSizeMemoryPoolImp> pool;
    std::shared_ptr<nodetest::RecordingListener> listener = std::make_shared<nodetest::RecordingListener>();
    std::shared_ptr<VideoMixerNode> mixer;
};

bool sameRect(const VideoMixerNode::Rect& r, int x, int y, int w, int h)
{
    return r == VideoMixerNode::Rect{x, y, w, h};
}

} // namespace

// Default layouts at 1920x1080: source 1 in the left two thirds, source 2 in the right third.
TEST(MixerNode, DefaultLayoutsSplitTheStream)
{
    LogCapture::instance().clear();
    MixerFixture f;
    EXPECT_TRUE(sameRect(f.mixer->getContentLayoutRect1(), 0, 0, 1280, 1080));
    EXPECT_TRUE(sameRect(f.mixer->getContentLayoutRect2(), 1280, 0, 640, 1080));
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoMixerNode::calculateLayouts]] _contentLayoutRect1: (0, 0, 1280, 1080)"), 1);
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoMixerNode::calculateLayouts]] stream size: (1920, 1080)"), 1);
    auto out = f.compose(nodetest::solidPicture(1280, 1080, kRed, f.pool), nodetest::solidPicture(640, 1080, kBlue, f.pool));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->width, 1920);
    EXPECT_EQ(out->height, 1080);
    for (int y : {0, 539, 1079}) {
        EXPECT_EQ(nodetest::pixelAt(*out, 0, y), kRed);
        EXPECT_EQ(nodetest::pixelAt(*out, 1279, y), kRed);
        EXPECT_EQ(nodetest::pixelAt(*out, 1280, y), kBlue);
        EXPECT_EQ(nodetest::pixelAt(*out, 1919, y), kBlue);
    }
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoMixerNode::Input::setEnabled] id:0enabled"), 1);
}

// Overlapping rectangles: the smaller z ends on top, source 1 at equal z; a source of the wrong size
// leaves its rectangle black; the padding stays black.
TEST(MixerNode, StackingAndMismatchedSources)
{
    struct Case {
        int z1, z2;
        uint32_t overlap;
    };
    for (const Case& c : {Case{0, 1, kRed}, Case{1, 1, kRed}, Case{2, 1, kBlue}}) {
        SCOPED_TRACE(c.z1 * 10 + c.z2);
        MixerFixture f({640, 368, 0, 8});
        ASSERT_TRUE(f.mixer->setLayouts({c.z1, 0.0, 0.0, 0.75, 1.0}, {c.z2, 0.25, 0.0, 0.75, 1.0}));
        EXPECT_TRUE(sameRect(f.mixer->getContentLayoutRect1(), 0, 0, 480, 360));
        EXPECT_TRUE(sameRect(f.mixer->getContentLayoutRect2(), 160, 0, 480, 360));
        auto out = f.compose(nodetest::solidPicture(480, 360, kRed, f.pool), nodetest::solidPicture(480, 360, kBlue, f.pool));
        ASSERT_TRUE(out);
        EXPECT_EQ(nodetest::pixelAt(*out, 0, 0), kRed);
        EXPECT_EQ(nodetest::pixelAt(*out, 300, 100), c.overlap);
        EXPECT_EQ(nodetest::pixelAt(*out, 639, 359), kBlue);
        EXPECT_EQ(nodetest::pixelAt(*out, 300, 364), 0u);
    }
    MixerFixture f;
    auto out = f.compose(nodetest::solidPicture(1280, 1080, kGreen, f.pool), nodetest::solidPicture(800, 600, kBlue, f.pool));
    ASSERT_TRUE(out);
    EXPECT_EQ(nodetest::pixelAt(*out, 100, 100), kGreen);
    EXPECT_EQ(nodetest::pixelAt(*out, 1300, 100), 0u);
    EXPECT_EQ(nodetest::pixelAt(*out, 1900, 1000), 0u);
}

TEST(MixerNode, PixelSizesMustMatch)
{
    LogCapture::instance().clear();
    MixerFixture f({64, 36, 0, 0});
    f.mixer->setLayouts({1, 0.0, 0.0, 0.5, 1.0}, {0, 0.5, 0.0, 0.5, 1.0});
    f.mixer->getInput1()->processInput(nodetest::solidPicture(32, 36, kRed, f.pool));
    f.mixer->getInput2()->processInput(nodetest::solidPicture(32, 36, kBlue, f.pool, 3));
    f.mixer->getInput1()->setEnabled(true);
    f.mixer->getInput2()->setEnabled(true);
    ASSERT_TRUE(testsupport::spinUntil(
        [] { return LogCapture::instance().count("pixel size is not match, source1:4, source2:3") >= 1; }, 10000));
    EXPECT_FALSE(f.mixer->hasOutput());
    EXPECT_EQ(f.listener->hasOutput.load(), 0);
}

// One input enabled: its pictures of the full size go through as they are; another size does not.
TEST(MixerNode, PassesOneEnabledInputThrough)
{
    MixerFixture f;
    auto input2 = f.mixer->getInput2();
    EXPECT_FALSE(input2->isReadyForInput());
    input2->setEnabled(true);
    EXPECT_TRUE(input2->isReadyForInput());
    EXPECT_FALSE(f.mixer->getInput1()->isReadyForInput());
    EXPECT_FALSE(f.mixer->hasOutput());
    auto picture = nodetest::solidPicture(1920, 1080, kBlue, f.pool);
    input2->processInput(picture);
    EXPECT_EQ(f.listener->hasOutput.load(), 1);
    ASSERT_TRUE(f.mixer->hasOutput());
    EXPECT_EQ(f.mixer->processOutput(), picture);
    EXPECT_FALSE(f.mixer->hasOutput());
    input2->processInput(nodetest::solidPicture(640, 360, kRed, f.pool));
    ASSERT_TRUE(f.mixer->hasOutput());
    EXPECT_EQ(f.mixer->processOutput(), picture) << "a picture of another size is not passed on";
    input2->setEnabled(false);
}

// With both inputs enabled and no new pictures the mixer re-composes every 33 + 100 ms.
TEST(MixerNode, RecomposesIdleSourcesEvery133Ms)
{
    MixerFixture f({64, 36, 0, 0}, std::make_shared<nodetest::ManualClock>());
    std::mutex mutex;
    std::vector<int64_t> times;
    f.listener->onOutput = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        times.push_back(f.clock->nowMs());
    };
    f.mixer->getInput1()->processInput(nodetest::solidPicture(42, 36, kRed, f.pool));
    f.mixer->getInput2()->processInput(nodetest::solidPicture(21, 36, kBlue, f.pool));
    f.mixer->getInput1()->setEnabled(true);
    f.mixer->getInput2()->setEnabled(true);
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            std::lock_guard<std::mutex> lock(mutex);
            return times.size() >= 5;
        },
        10000));
    f.mixer->getInput2()->setEnabled(false);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(times[0], 0);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(times[i] - times[i - 1], 133) << i;
}

// Fractions outside [0, 1] are refused and the old layouts stay; a rectangle reaching past the
// content area is cut to it, so a source of the cut size is drawn inside the picture.
TEST(MixerNode, RefusesOutOfRangeFractionsAndCutsToTheContent)
{
    LogCapture::instance().clear();
    MixerFixture f({200, 100, 0, 0});
    for (double bad : {1.2, -0.1}) {
        EXPECT_FALSE(f.mixer->setLayouts({1, bad, 0.0, 0.5, 1.0}, {0, 0.5, 0.0, 0.5, 1.0}));
        EXPECT_FALSE(f.mixer->setLayouts({1, 0.0, 0.0, 0.5, 1.0}, {0, 0.5, 0.0, bad, 1.0}));
    }
    EXPECT_EQ(LogCapture::instance().count("[upserver::VideoMixerNode::setLayouts] Layout refused"), 4);
    EXPECT_EQ(f.mixer->getLayout1().w, 2.0 / 3.0);
    EXPECT_TRUE(sameRect(f.mixer->getContentLayoutRect1(), 0, 0, 133, 100));

    ASSERT_TRUE(f.mixer->setLayouts({1, 0.0, 0.0, 0.5, 1.0}, {0, 0.75, 0.5, 0.5, 1.0}));
    EXPECT_TRUE(sameRect(f.mixer->getContentLayoutRect2(), 150, 50, 50, 50));
    auto out = f.compose(nodetest::solidPicture(100, 100, kRed, f.pool), nodetest::solidPicture(50, 50, kBlue, f.pool));
    ASSERT_TRUE(out);
    EXPECT_EQ(nodetest::pixelAt(*out, 199, 99), kBlue);
    EXPECT_EQ(nodetest::pixelAt(*out, 160, 10), 0u);
}
