// The window engine hears of a window's changes from the X server: a still window is grabbed once
// and then handed out again without a grab, a drawing into it is grabbed at once; a window that gives
// no picture is logged when that begins and when it ends, not every round. On the split Xvfb with
// openbox, the grabs counted at the window layer.
#include "CountingWindows.h"
#include "DrawOnWindow.h"

#include "content_source/Config.h"
#include "content_source/Frame.h"
#include "content_source/WindowCapture.h"
#include "content_source/WindowQueries.h"

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"
#include "testsupport/SplitDesktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

using namespace content_source;
using RR = IContentSource::RenderResult;

namespace {

struct Events : IContentSource::EventListener {
    std::atomic<int> frames{0};
    void onFrameUpdated(IContentSource::RenderResult r) override
    {
        if (r == IContentSource::Success)
            ++frames;
    }
    void onSourceLost() override {}
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}
};

class X11WindowChanges : public ::testing::TestWithParam<int32_t> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::LogCapture::instance();
        desktop = new testsupport::SplitDesktop(true);
        ASSERT_TRUE(desktop->ok()) << desktop->error();
        windows = std::make_shared<windowtest::CountingWindows>(platform::windows::make_windows());
        setWindows(windows);
        Config::getInstance();
    }
    static void TearDownTestSuite()
    {
        Config::releaseInstance();
        setWindows(nullptr);
        windows.reset();
        delete desktop;
        desktop = nullptr;
    }

    // Starts the engine on a 640x360 output, the window's own size.
    void start(WindowCapture& engine)
    {
        engine.setEventListener(events);
        ASSERT_EQ(engine.setOutputResolution(640, 360), RR::Success);
        ASSERT_EQ(engine.setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
        ASSERT_EQ(engine.setFrameInterval(33, 100), RR::Success);
        ASSERT_EQ(engine.open(), RR::Success);
        ASSERT_EQ(engine.start(), RR::Success);
    }

    // True once `rounds` frames in a row came without a grab.
    bool stillFor(int rounds)
    {
        int fromFrames = events->frames, fromGrabs = windows->grabs;
        return testsupport::spinUntil(
            [&] {
                if (windows->grabs != fromGrabs) {
                    fromGrabs = windows->grabs;
                    fromFrames = events->frames;
                }
                return events->frames - fromFrames >= rounds;
            },
            30000);
    }

    static testsupport::SplitDesktop* desktop;
    static std::shared_ptr<windowtest::CountingWindows> windows;
    std::shared_ptr<Events> events = std::make_shared<Events>();
};
testsupport::SplitDesktop* X11WindowChanges::desktop = nullptr;
std::shared_ptr<windowtest::CountingWindows> X11WindowChanges::windows;

uint32_t pixel(const Frame& frame, int x, int y)
{
    uint32_t value = 0;
    std::memcpy(&value, frame.getData() + (static_cast<size_t>(y) * frame.getSize().width + x) * 4, 4);
    return value & 0xFFFFFFu;
}

} // namespace

// Probe (the share's road: the window's own picture) or BitBlt forced (the picture as it shows).
TEST_P(X11WindowChanges, AStillWindowIsGrabbedOnlyWhenItChanges)
{
    testsupport::WindowPeer peer({"pattern", "Still Window", "200", "150", "640", "360"});
    ASSERT_TRUE(peer.ok());
    const unsigned long xid = peer.window("Still Window");
    // The probe reads the window's first picture (one of two colours sends it to the desktop's road),
    // so the engine starts once the window shows its pattern: on a busy machine the peer repaints it
    // only after the window manager has mapped it, and the first grab found it blank.
    ASSERT_TRUE(testsupport::spinUntil(
        [&] {
            const long a = windowtest::windowPixel(xid, 60, 50), b = windowtest::windowPixel(xid, 300, 200);
            return a > 0 && b > 0 && a != b;
        },
        15000))
        << "the window never showed its pattern";
    WindowCapture engine(static_cast<int64_t>(xid));
    if (GetParam() != WindowCapture::Probe)
        engine.forceCapturePath(GetParam());
    start(engine);
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames >= 1; }, 15000));
    ASSERT_TRUE(stillFor(5)) << "every round grabs the still window";
    EXPECT_EQ(engine.capturePath(), GetParam() == WindowCapture::Probe ? WindowCapture::PrintWindow : GetParam());

    // Still: the frames handed out are the one already taken.
    auto before = engine.getFrame();
    ASSERT_TRUE(before);
    const int64_t taken = before->getTimestamp();
    const int grabs = windows->grabs, frames = events->frames;
    before.reset();
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames >= frames + 3; }, 15000));
    EXPECT_EQ(windows->grabs, grabs);
    EXPECT_EQ(engine.getFrame()->getTimestamp(), taken);

    // An application draws: the change is grabbed and shows, then the window is still again.
    ASSERT_TRUE(windowtest::fillWindowRect(xid, 20, 20, 100, 80, 0xFF00FF));
    uint32_t seen = 0;
    EXPECT_TRUE(testsupport::spinUntil(
        [&] {
            auto frame = engine.getFrame();
            seen = frame ? pixel(*frame, 60, 50) : 0;
            return frame && frame->getTimestamp() != taken && seen == 0xFF00FFu;
        },
        15000))
        << std::hex << seen;
    EXPECT_GT(windows->grabs, grabs);
    EXPECT_TRUE(stillFor(5));
    engine.close();
}

INSTANTIATE_TEST_SUITE_P(Roads, X11WindowChanges,
                         ::testing::Values(int32_t(WindowCapture::Probe), int32_t(WindowCapture::BitBlt)));

// printWindow fails for a while, gives a picture, then fails again: one line for each change.
TEST_F(X11WindowChanges, AWindowWithoutPictureIsLoggedOncePerChange)
{
    auto& log = testsupport::LogCapture::instance();
    const std::string failed = "[WindowCapture::printWindow] error";
    const std::string again = "[WindowCapture::printWindow] the window gives a picture again";
    testsupport::WindowPeer peer({"pattern", "Blank Window", "300", "200", "640", "360"});
    ASSERT_TRUE(peer.ok());
    const unsigned long xid = peer.window("Blank Window");
    log.clear();
    windows->printFails = true;
    WindowCapture engine(static_cast<int64_t>(xid));
    engine.forceCapturePath(WindowCapture::PrintWindow);
    start(engine);
    int grabs = windows->grabs;
    ASSERT_TRUE(testsupport::spinUntil([&] { return windows->grabs >= grabs + 10; }, 20000));
    EXPECT_EQ(log.count(failed), 1);

    windows->printFails = false;
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->frames >= 1; }, 15000));
    EXPECT_EQ(log.count(again), 1);

    windows->printFails = true;
    grabs = windows->grabs;
    ASSERT_TRUE(windowtest::fillWindowRect(xid, 0, 0, 50, 50, 0x00FF00)); // a change makes it grab again
    ASSERT_TRUE(testsupport::spinUntil([&] { return windows->grabs >= grabs + 10; }, 20000));
    EXPECT_EQ(log.count(failed), 2);
    EXPECT_EQ(log.count(again), 1);
    windows->printFails = false;
    engine.close();
}
