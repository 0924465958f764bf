// The window engine and the desktop-duplication engine on the split Xvfb with openbox, against
// ffmpeg's x11grab and xdotool.
#include "content_source/Config.h"
#include "content_source/ContentSourceFactory.h"
#include "content_source/DisplayHelper.h"
#include "content_source/Frame.h"
#include "content_source/WindowCapture.h"
#include "content_source/WindowQueries.h"

#include <windows/windows.h>

#include "testsupport/EventLoop.h"
#include "testsupport/Pictures.h"
#include "testsupport/Process.h"
#include "testsupport/SplitDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace content_source;
using RR = IContentSource::RenderResult;

namespace {

struct Events : IContentSource::EventListener {
    std::atomic<int> frames{0}, lost{0}, minimized{0};
    void onFrameUpdated(IContentSource::RenderResult r) override
    {
        if (r == IContentSource::Success)
            ++frames;
    }
    void onSourceLost() override { ++lost; }
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override { ++minimized; }
};

// The window's place on the screen as xwininfo tells it.
bool place(unsigned long window, int& x, int& y)
{
    const auto r = testsupport::runProcess("/usr/bin/xwininfo", {"-id", std::to_string(window)}, "", 10000);
    const auto number = [&](const char* key) {
        const size_t at = r.output.find(key);
        return at == std::string::npos ? -1 : std::atoi(r.output.c_str() + at + std::strlen(key));
    };
    x = number("Absolute upper-left X:");
    y = number("Absolute upper-left Y:");
    return x >= 0 && y >= 0;
}

// The content rectangle of a frame as packed BGR0 rows.
std::string content(const Frame& frame)
{
    const Rect c = frame.getContentRect();
    const int width = frame.getSize().width;
    std::string out;
    for (int y = c.y; y < c.y + c.height; ++y)
        out.append(reinterpret_cast<const char*>(frame.getData()) + (static_cast<size_t>(y) * width + c.x) * 4,
                   static_cast<size_t>(c.width) * 4);
    return out;
}

// The frame after the `seen` ones (by default, after those counted so far). A desktop duplication
// delivers one frame when it starts and then only on a change: count before open(), or that first
// frame may already be in.
std::shared_ptr<Frame> nextFrame(IContentSource& source, Events& events, int seen = -1)
{
    if (seen < 0)
        seen = events.frames;
    if (!testsupport::spinUntil([&] { return events.frames > seen; }, 15000))
        return {};
    return source.getFrame();
}

class X11WindowCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        desktop = new testsupport::SplitDesktop(true);
        ASSERT_TRUE(desktop->ok()) << desktop->error();
        setWindows(platform::windows::make_windows());
        Config::getInstance();
    }
    static void TearDownTestSuite()
    {
        Config::releaseInstance();
        setWindows(nullptr);
        delete desktop;
        desktop = nullptr;
    }
    static testsupport::SplitDesktop* desktop;
};
testsupport::SplitDesktop* X11WindowCapture::desktop = nullptr;

} // namespace

// A 960x540 window in a square output: letterboxed into the middle rows, the picture the one x11grab
// takes scaled the same way; covered by another window, the forced PrintWindow path still shows it
// whole; minimised it is reported once, closed the engine is lost.
TEST_F(X11WindowCapture, WindowIntoASquareOutput)
{
    testsupport::WindowPeer peer({"pattern", "Pattern Window", "300", "200", "960", "540"});
    ASSERT_TRUE(peer.ok());
    const unsigned long xid = peer.window("Pattern Window");
    int x = 0, y = 0;
    ASSERT_TRUE(testsupport::spinUntil([&] { return place(xid, x, y); }, 10000));
    const std::string reference = desktop->x11grab(x, y, 960, 540, "scale=1280:720:flags=bilinear");
    ASSERT_EQ(reference.size(), 1280u * 720 * 4);

    auto events = std::make_shared<Events>();
    auto source = createContentSource(SourceTypeWindow, static_cast<int64_t>(xid));
    source->setEventListener(events);
    ASSERT_EQ(source->setOutputResolution(1280, 1280), RR::Success);
    ASSERT_EQ(source->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(source->setAspectRatioMode(KeepAspectRatio), RR::Success);
    // As the media pipeline does: the engine's rounds that change its path deliver no frame, and the
    // next round comes at the latest after the maximum interval.
    ASSERT_EQ(source->setFrameInterval(33, 100), RR::Success);
    int seen = events->frames;
    ASSERT_EQ(source->open(), RR::Success);
    ASSERT_EQ(source->start(), RR::Success);
    auto frame = nextFrame(*source, *events, seen);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getContentRect(), (Rect{0, 280, 1280, 720}));
    EXPECT_EQ(frame->getFrameRect(), (Rect{x, y, 960, 540}));
    const auto* pixels = reinterpret_cast<const uint32_t*>(frame->getData());
    bool barsBlack = true;
    for (int row : {0, 100, 279, 1000, 1279})
        for (int column = 0; column < 1280; column += 37)
            barsBlack &= (pixels[row * 1280 + column] & 0xFFFFFF) == 0;
    EXPECT_TRUE(barsBlack);
    EXPECT_GE(testsupport::psnr(content(*frame), reference, 4, 3), 35.0);
    frame.reset();
    source->close();

    // The other two ways of taking the window show the same picture.
    for (int32_t path : {int32_t(WindowCapture::BitBlt), int32_t(WindowCapture::DesktopSetup)}) {
        SCOPED_TRACE(path);
        WindowCapture engine(static_cast<int64_t>(xid));
        engine.forceCapturePath(path);
        engine.setEventListener(events);
        ASSERT_EQ(engine.setOutputResolution(1280, 720), RR::Success);
        ASSERT_EQ(engine.setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
        ASSERT_EQ(engine.setFrameInterval(33, 100), RR::Success);
        seen = events->frames;
        ASSERT_EQ(engine.open(), RR::Success);
        ASSERT_EQ(engine.start(), RR::Success);
        auto taken = nextFrame(engine, *events, seen);
        ASSERT_TRUE(taken);
        EXPECT_GE(testsupport::psnr(content(*taken), reference, 4, 3), 35.0);
    }

    // Half of it covered by another window.
    testsupport::WindowPeer cover({"plain", "Cover", std::to_string(x + 480), std::to_string(y - 50), "700", "700", "20C040"});
    ASSERT_TRUE(cover.ok());
    ASSERT_TRUE(testsupport::spinUntil(
        [&] { return testsupport::psnr(desktop->x11grab(x, y, 960, 540, "scale=1280:720:flags=bilinear"), reference, 4, 3) < 20; },
        10000))
        << "the cover did not show";
    auto forced = createCaptureSource(SourceTypeWindow, static_cast<int64_t>(xid));
    forced->setEventListener(events);
    ASSERT_EQ(forced->setOutputResolution(1280, 720), RR::Success);
    ASSERT_EQ(forced->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(forced->setFrameInterval(33, 100), RR::Success);
    ASSERT_EQ(forced->open(), RR::Success);
    ASSERT_EQ(forced->start(), RR::Success);
    double best = 0;
    // The window paints its covered part once the engine keeps its picture off screen.
    EXPECT_TRUE(testsupport::spinUntil(
        [&] {
            auto f = nextFrame(*forced, *events);
            best = f ? testsupport::psnr(content(*f), reference, 4, 3) : 0;
            return best >= 35.0;
        },
        15000))
        << "PSNR " << best;
    EXPECT_EQ(dynamic_cast<WindowCapture*>(forced.get())->capturePath(), WindowCapture::PrintWindow);

    // The window manager iconifies the window (asked again while it has not: a busy openbox was once
    // seen to leave the request unanswered), then the engine reports it.
    const auto iconic = [&] {
        return testsupport::runProcess("/usr/bin/xprop", {"-id", std::to_string(xid), "WM_STATE"}, "", 10000)
                   .output.find("Iconic") != std::string::npos;
    };
    bool iconified = false;
    for (int attempt = 0; attempt < 6 && !iconified; ++attempt) {
        ASSERT_EQ(testsupport::runProcess("/usr/bin/xdotool", {"windowminimize", std::to_string(xid)}).exitCode, 0);
        iconified = testsupport::spinUntil(iconic, 5000);
    }
    ASSERT_TRUE(iconified) << "openbox did not iconify the window";
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->minimized >= 1; }, 20000));
    ASSERT_EQ(testsupport::runProcess("/usr/bin/xdotool", {"windowactivate", std::to_string(xid)}).exitCode, 0);
    ASSERT_TRUE(nextFrame(*forced, *events)); // the window shows again
    EXPECT_EQ(events->minimized, 1);

    peer.command("close " + std::to_string(xid));
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->lost == 1; }, 10000));
    EXPECT_EQ(forced->getState(), IContentSource::Lost);
    EXPECT_FALSE(forced->getFrame());
}

// The window layer reads pictures through MIT-SHM where the server offers it: the same bytes as the
// reads over the connection, for the window as it shows (a whole window, a part inside it, a part
// cut at its edge) and for its own picture; what one refuses (a part off the window) the other does.
TEST_F(X11WindowCapture, SharedMemoryReadsEqualPlainReads)
{
    testsupport::WindowPeer peer({"pattern", "Read Window", "200", "150", "640", "360"});
    ASSERT_TRUE(peer.ok());
    const unsigned long xid = peer.window("Read Window");
    auto shm = platform::windows::make_windows();
    auto plain = platform::windows::make_windows_without_shm();
    platform::windows::Geometry g;
    ASSERT_TRUE(testsupport::spinUntil([&] { return shm->windowInfo(xid, g) && g.window.right - g.window.left >= 640; }, 10000));
    const int32_t width = g.window.right - g.window.left, height = g.window.bottom - g.window.top;
    struct Case {
        const char* name;
        platform::windows::Box area;
        int32_t dstWidth, dstHeight;
        bool grabs;
    };
    const Case cases[] = {
        {"whole", {0, 0, width, height}, width, height, true},
        {"inside", {17, 9, 17 + 301, 9 + 203}, 301, 203, true},
        {"cut by the target", {100, 50, width, height}, 257, 111, true},
        {"off the window", {width + 10, 0, width + 110, 100}, 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t stride = c.dstWidth * 4 + 12; // rows with padding: the copy keeps to the stride
        std::vector<uint8_t> a(static_cast<size_t>(stride) * c.dstHeight, 0xA5), b(a.size(), 0x5A);
        EXPECT_EQ(shm->grabWindow(xid, c.area, a.data(), c.dstWidth, c.dstHeight, stride), c.grabs);
        EXPECT_EQ(plain->grabWindow(xid, c.area, b.data(), c.dstWidth, c.dstHeight, stride), c.grabs);
        if (!c.grabs)
            continue;
        const int32_t w = std::min(c.area.right - c.area.left, c.dstWidth), h = std::min(c.area.bottom - c.area.top, c.dstHeight);
        bool same = true, padKept = true;
        for (int32_t y = 0; y < h; ++y) {
            same &= std::memcmp(&a[size_t(y) * stride], &b[size_t(y) * stride], size_t(w) * 4) == 0;
            padKept &= a[size_t(y) * stride + size_t(w) * 4] == 0xA5;
        }
        EXPECT_TRUE(same);
        EXPECT_TRUE(padKept);
    }
    ASSERT_TRUE(shm->canPrintFullContent());
    std::vector<uint8_t> a(static_cast<size_t>(width) * height * 4, 1), b(a.size(), 2);
    ASSERT_TRUE(shm->printWindow(xid, a.data(), width, height, width * 4));
    ASSERT_TRUE(plain->printWindow(xid, b.data(), width, height, width * 4));
    EXPECT_TRUE(a == b);
    shm->releaseWindow(xid);
    plain->releaseWindow(xid);
}

// Desktop duplication: a first frame at open, then a frame when the screen changed; both equal the
// screen as x11grab takes it, for each monitor.
TEST_F(X11WindowCapture, DuplicationFramesEqualTheScreen)
{
    struct Case {
        int64_t screen;
        int x, y, width, height;
    } cases[] = {{1, 0, 0, 1920, 1080}, {2, 1920, 0, 640, 480}};
    int shift = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        desktop->paintRoot(++shift);
        auto events = std::make_shared<Events>();
        auto source = createContentSourceWithDXGI(SourceTypeDesktop, c.screen);
        source->setEventListener(events);
        ASSERT_EQ(source->setOutputResolution(c.width, c.height), RR::Success);
        ASSERT_EQ(source->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
        ASSERT_EQ(source->setFrameInterval(10, 1000), RR::Success);
        const int seen = events->frames;
        ASSERT_EQ(source->open(), RR::Success);
        ASSERT_EQ(source->start(), RR::Success);
        auto first = nextFrame(*source, *events, seen);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->getFrameRect(), (Rect{c.x, c.y, c.width, c.height}));
        EXPECT_EQ(testsupport::psnr(std::string(reinterpret_cast<const char*>(first->getData()), first->getDataSize()),
                                    desktop->x11grab(c.x, c.y, c.width, c.height), 4, 3),
                  99.0);
        desktop->paintRoot(++shift);
        const std::string changed = desktop->x11grab(c.x, c.y, c.width, c.height);
        std::string ours;
        // The change may come as more than one frame: the last one shows all of it.
        EXPECT_TRUE(testsupport::spinUntil(
            [&] {
                if (events->frames < 2)
                    return false;
                auto f = source->getFrame();
                ours = f ? std::string(reinterpret_cast<const char*>(f->getData()), f->getDataSize()) : std::string();
                return testsupport::psnr(ours, changed, 4, 3) == 99.0;
            },
            15000));
        source->close();
    }
}

// A monitor taken away ends the duplication for good: the engine is lost until it is opened again.
TEST_F(X11WindowCapture, DuplicationOfARemovedMonitorIsLost)
{
    auto events = std::make_shared<Events>();
    auto source = createContentSourceWithDXGI(SourceTypeDesktop, 2);
    source->setEventListener(events);
    ASSERT_EQ(source->setOutputResolution(640, 480), RR::Success);
    ASSERT_EQ(source->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(source->setFrameInterval(10, 1000), RR::Success);
    int seen = events->frames;
    ASSERT_EQ(source->open(), RR::Success);
    ASSERT_EQ(source->start(), RR::Success);
    ASSERT_TRUE(nextFrame(*source, *events, seen));
    ASSERT_EQ(testsupport::runProcess("/usr/bin/xrandr", {"--delmonitor", "right"}).exitCode, 0);
    EXPECT_TRUE(testsupport::spinUntil([&] { return events->lost == 1; }, 10000));
    EXPECT_EQ(source->getState(), IContentSource::Lost);
    source->close();
    ASSERT_EQ(testsupport::runProcess("/usr/bin/xrandr", {"--setmonitor", "right", "640/169x480/127+1920+0", "none"}).exitCode,
              0);
    seen = events->frames;
    ASSERT_EQ(source->open(), RR::Success);
    ASSERT_EQ(source->start(), RR::Success);
    EXPECT_TRUE(nextFrame(*source, *events, seen));
}
