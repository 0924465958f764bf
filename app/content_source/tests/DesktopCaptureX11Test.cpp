// Display helpers and desktop capture against a private Xvfb split into two RandR monitors.
#include "content_source/ContentSourceFactory.h"
#include "content_source/DisplayHelper.h"
#include "content_source/Frame.h"
#include "content_source/grabkit/CGrabKit.h"

#include <registry/RegistryKey.h>

#include "testsupport/Pictures.h"
#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/SplitDesktop.h"
#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#undef Success // clashes with RenderResult::Success

#include <atomic>
#include <mutex>
#include <cstdlib>
#include <chrono>
#include <sstream>
#include <thread>

using namespace content_source;
using RR = IContentSource::RenderResult;

namespace {

struct FrameEvents : IContentSource::EventListener {
    std::atomic<int> frames{0};
    void onFrameUpdated(IContentSource::RenderResult) override { ++frames; }
    void onSourceLost() override {}
    void onNativeResolutionChanged(int32_t, int32_t) override {}
    void onNativeRotationChanged(int32_t) override {}
    void onSourceMinimized() override {}
};

// The split desktop of the capture tests (tests/support), without a window manager; the fixture's
// connection stays for the whole test program.
class X11Desktop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        desktop = new testsupport::SplitDesktop(false);
        ASSERT_TRUE(desktop->ok()) << desktop->error();
        dpy = desktop->connection();
    }
    static void TearDownTestSuite()
    {
        dpy = nullptr;
        delete desktop;
        desktop = nullptr;
    }
    static void paint() { desktop->paintRoot(); }
    static std::string x11grab(int x, int y, int w, int h) { return desktop->x11grab(x, y, w, h); }

    static testsupport::SplitDesktop* desktop;
    static Display* dpy;
};
testsupport::SplitDesktop* X11Desktop::desktop = nullptr;
Display* X11Desktop::dpy = nullptr;

struct MonitorLine {
    std::string name;
    bool primary = false;
    int w = 0, h = 0, x = 0, y = 0;
};

std::vector<MonitorLine> activeMonitors()
{
    std::vector<MonitorLine> out;
    const auto r = testsupport::runProcess("/usr/bin/xrandr", {"--listactivemonitors"}, "", 10000);
    std::istringstream in(r.output);
    std::string line;
    std::getline(in, line); // "Monitors: N"
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string index, name, geometry;
        l >> index >> name >> geometry;
        MonitorLine m;
        while (!name.empty() && (name[0] == '*' || name[0] == '+')) {
            m.primary |= name[0] == '*';
            name.erase(0, 1);
        }
        m.name = name;
        int mw = 0, mh = 0;
        std::sscanf(geometry.c_str(), "%d/%dx%d/%d+%d+%d", &m.w, &mw, &m.h, &mh, &m.x, &m.y);
        out.push_back(m);
    }
    return out;
}

template <class Pred>
bool eventually(Pred pred, int ms = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

} // namespace

TEST_F(X11Desktop, HelpersAgreeWithXrandr)
{
    const auto monitors = activeMonitors();
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(helper::getScreenCount(), 2);
    EXPECT_EQ(helper::getActiveScreenCount(), 2);
    const auto list = helper::getDesktopList();
    ASSERT_EQ(list.size(), monitors.size());
    int primary = -1;
    for (size_t i = 0; i < monitors.size(); ++i) {
        const auto& m = monitors[i];
        const auto& d = list.at(static_cast<int64_t>(i) + 1);
        EXPECT_EQ(d.deviceName, m.name);
        EXPECT_EQ(d.primary, m.primary);
        EXPECT_EQ(d.x, m.x);
        EXPECT_EQ(d.y, m.y);
        EXPECT_EQ(d.width, m.w);
        EXPECT_EQ(d.height, m.h);
        int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, n = 0;
        ASSERT_TRUE(helper::getScreenMode(static_cast<int32_t>(i) + 1, w, h, bpp, x, y, n));
        EXPECT_EQ(w, m.w);
        EXPECT_EQ(h, m.h);
        EXPECT_EQ(bpp, 32);
        if (m.primary)
            primary = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(helper::getPrimaryScreenId(), primary);
    EXPECT_EQ(primary, 1);
    EXPECT_FALSE(helper::isVirtualDisplayDeviceExisting());
}

// A plain X server (Xvfb) lists its one RandR monitor without naming a primary: the first monitor
// leads, so the primary screen's mode is found (the window engine opens on it).
TEST(PlainXServer, TheFirstMonitorIsPrimaryWhenNoneIsNamed)
{
    testsupport::Xvfb server("1280x720x24");
    ASSERT_TRUE(server.isRunning());
    Display* keep = XOpenDisplay(server.display().c_str()); // Xvfb resets when its last client leaves
    ASSERT_NE(keep, nullptr);
    testsupport::ScopedEnv env;
    env.set("DISPLAY", server.display());
    const auto list = helper::getDesktopList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.at(1).primary);
    EXPECT_EQ(helper::getPrimaryScreenId(), 1);
    int32_t w = 0, h = 0, bpp = 0, x = -1, y = -1, n = 0;
    ASSERT_TRUE(helper::getScreenMode(helper::getPrimaryScreenId(), w, h, bpp, x, y, n));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    XCloseDisplay(keep);
}

TEST_F(X11Desktop, DesktopCaptureEqualsX11Grab)
{
    auto source = createContentSource(1, 1);
    auto events = std::make_shared<FrameEvents>();
    source->setEventListener(events);
    ASSERT_EQ(source->setOutputResolution(1920, 1080), RR::Success);
    ASSERT_EQ(source->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(source->setAspectRatioMode(IgnoreAspectRatio), RR::Success);
    ASSERT_EQ(source->open(), RR::Success);
    ASSERT_EQ(source->start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return events->frames > 0; }));
    auto frame = source->getFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getFrameRect(), (Rect{0, 0, 1920, 1080}));
    const std::string ours(reinterpret_cast<const char*>(frame->getData()), frame->getDataSize());
    const std::string theirs = x11grab(0, 0, 1920, 1080);
    ASSERT_EQ(theirs.size(), ours.size());
    EXPECT_EQ(testsupport::psnr(ours, theirs, 4, 3), 99.0);
    source->close(); // joins the engine's and the dispatch thread
    EXPECT_EQ(source->getState(), IContentSource::Closed);
}

TEST_F(X11Desktop, SmallMonitorKeepsItsAspectInsideBlackBorders)
{
    auto source = createContentSource(1, 2);
    auto events = std::make_shared<FrameEvents>();
    source->setEventListener(events);
    ASSERT_EQ(source->setOutputResolution(1920, 1080), RR::Success);
    ASSERT_EQ(source->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    ASSERT_EQ(source->setAspectRatioMode(KeepAspectRatio), RR::Success);
    ASSERT_EQ(source->open(), RR::Success);
    ASSERT_EQ(source->start(), RR::Success);
    ASSERT_TRUE(eventually([&] { return events->frames > 0; }));
    auto frame = source->getFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getContentRect(), (Rect{240, 0, 1440, 1080}));
    EXPECT_EQ(frame->getFrameRect(), (Rect{1920, 0, 640, 480}));
    const uint8_t* d = frame->getData();
    bool bordersBlack = true, contentPainted = false;
    for (int y = 0; y < 1080; y += 7)
        for (int x = 0; x < 1920; x += 5) {
            const uint8_t* p = d + (static_cast<size_t>(y) * 1920 + x) * 4;
            const bool black = (p[0] | p[1] | p[2]) == 0;
            if (x < 240 || x >= 1680)
                bordersBlack &= black;
            else
                contentPainted |= !black;
        }
    EXPECT_TRUE(bordersBlack);
    EXPECT_TRUE(contentPainted);
    // The picture is the monitor's, scaled: compare with ffmpeg's grab scaled the same way.
    const std::string grab = x11grab(1920, 0, 640, 480);
    const std::string scaled = testsupport::ffmpegConvert(grab, "bgr0", 640, 480, "scale=1440:1080", "bgr0",
                                                          {"-sws_flags", "bilinear"});
    ASSERT_EQ(scaled.size(), 1440u * 1080 * 4);
    std::string ours;
    for (int y = 0; y < 1080; ++y)
        ours.append(reinterpret_cast<const char*>(d + (static_cast<size_t>(y) * 1920 + 240) * 4), 1440 * 4);
    EXPECT_GT(testsupport::psnr(ours, scaled, 4, 3), 25.0);
    source->close();
}

namespace {

struct BlockLog {
    std::mutex mutex;
    std::vector<grabkit::DirtyRect> rects; // -1 corners: no change
    std::vector<int> clear;
    static int callback(grabkit::CFrameBufferBase::IMAGE_BLOCK* b, void* user, uint32_t)
    {
        auto* self = static_cast<BlockLog*>(user);
        std::lock_guard<std::mutex> l(self->mutex);
        self->rects.push_back({b->rectLeft, b->rectTop, b->rectRight, b->rectBottom});
        self->clear.push_back(b->clearFlag);
        return 0;
    }
    bool covers(int l, int t, int r, int b, size_t from = 0)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = from; i < rects.size(); ++i)
            if (rects[i].left <= l && rects[i].top <= t && rects[i].right >= r && rects[i].bottom >= b)
                return true;
        return false;
    }
    size_t size()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return rects.size();
    }
};

} // namespace

TEST_F(X11Desktop, GrabKitBlocksFollowAMovedWindow)
{
    BlockLog log;
    grabkit::CGrabKit engine;
    engine.SetScreenCapture(1);
    engine.SetMaxFPS(100);
    ASSERT_EQ(engine.Open(&BlockLog::callback, &log, 0, 0), 0);
    ASSERT_TRUE(engine.Start());
    ASSERT_TRUE(eventually([&] { return log.size() > 0; }));
    {
        std::lock_guard<std::mutex> l(log.mutex);
        EXPECT_EQ(log.clear[0], 1);
        EXPECT_EQ(log.rects[0], (grabkit::DirtyRect{0, 0, 1919, 1079}));
    }
    const Window root = DefaultRootWindow(dpy);
    GC gc = XCreateGC(dpy, root, 0, nullptr);
    XSetForeground(dpy, gc, 0xFFFFFF);
    XFillRectangle(dpy, root, gc, 100, 100, 50, 50);
    XSync(dpy, False);
    ASSERT_TRUE(eventually([&] { return log.covers(100, 100, 149, 149); }));
    const size_t before = log.size();
    XSetForeground(dpy, gc, 0x000000); // the "window" leaves its old place ...
    XFillRectangle(dpy, root, gc, 100, 100, 50, 50);
    XSetForeground(dpy, gc, 0xFFFFFF); // ... and shows at its new one
    XFillRectangle(dpy, root, gc, 800, 600, 50, 50);
    XSync(dpy, False);
    XFreeGC(dpy, gc);
    EXPECT_TRUE(eventually([&] { return log.covers(100, 100, 149, 149, before) && log.covers(800, 600, 849, 649, before); }));
    engine.Close();
    paint();
}

namespace {

// Blocks and the last picture of a 1920 x 1080 capture.
struct PictureLog : BlockLog {
    std::vector<uint8_t> picture;
    static int callback(grabkit::CFrameBufferBase::IMAGE_BLOCK* b, void* user, uint32_t ts)
    {
        auto* self = static_cast<PictureLog*>(user);
        if (b->rectLeft >= 0 && b->frameWidth == 1920 && b->frameHeight == 1080) {
            std::lock_guard<std::mutex> l(self->mutex);
            self->picture.assign(b->pBits, b->pBits + size_t(1920) * 1080 * 4);
        }
        return BlockLog::callback(b, user, ts);
    }
    uint32_t pixel(int x, int y)
    {
        std::lock_guard<std::mutex> l(mutex);
        if (picture.empty())
            return 0xDEADu;
        const uint8_t* p = picture.data() + (size_t(y) * 1920 + x) * 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
};

} // namespace

// "EnableCaptureAlgoritm" 1: the sample grid finds the window under a change and only it is copied;
// a change on the bare root window stays unseen until a refresh.
TEST_F(X11Desktop, GrabKitPredictedCaptureCopiesTheChangedWindow)
{
    testsupport::TempDir config;
    const char* oldConfig = getenv("XDG_CONFIG_HOME");
    const std::string restore = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    {
        registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\TOLVI\\GrabKit"));
        ASSERT_TRUE(key.setValue(QStringLiteral("EnableCaptureAlgoritm"), 1));
    }
    const Window root = DefaultRootWindow(dpy);
    const Window window = XCreateSimpleWindow(dpy, root, 300, 200, 400, 300, 0, 0, 0xFFFFFF);
    XMapWindow(dpy, window);
    XSync(dpy, False);

    PictureLog log;
    {
        grabkit::CGrabKit engine;
        engine.SetScreenCapture(1);
        engine.SetMaxFPS(100);
        engine.SetMaxFrameTime(10);
        ASSERT_EQ(engine.Open(&PictureLog::callback, &log, 1920, 1080), 0);
        ASSERT_TRUE(engine.Start());
        EXPECT_FALSE(engine.core().exchangeMode());
        ASSERT_TRUE(eventually([&] { return engine.core().predictedFrames() >= 30; }));

        size_t before = log.size();
        GC gc = XCreateGC(dpy, window, 0, nullptr);
        XSetForeground(dpy, gc, 0xFF0000);
        XFillRectangle(dpy, window, gc, 50, 50, 100, 80);
        XSync(dpy, False);
        ASSERT_TRUE(eventually([&] { return log.covers(350, 250, 449, 329, before); }, 5000));
        EXPECT_EQ(log.pixel(400, 300), 0xFF0000u);
        {
            // Only the window was copied: the change scan keeps the blocks inside it (one pixel margin).
            std::lock_guard<std::mutex> l(log.mutex);
            for (size_t i = before; i < log.rects.size(); ++i) {
                if (log.rects[i].left < 0)
                    continue;
                EXPECT_GE(log.rects[i].left, 299);
                EXPECT_GE(log.rects[i].top, 199);
                EXPECT_LE(log.rects[i].right, 700);
                EXPECT_LE(log.rects[i].bottom, 500);
            }
        }

        before = log.size();
        XSetForeground(dpy, gc, 0x00FF00);
        XFillRectangle(dpy, root, gc, 1500, 800, 100, 100);
        XSync(dpy, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_FALSE(log.covers(1500, 800, 1599, 899, before));
        EXPECT_NE(log.pixel(1550, 850), 0x00FF00u);
        engine.RefreshScreen();
        EXPECT_TRUE(eventually([&] { return log.covers(1500, 800, 1599, 899, before); }, 5000));
        EXPECT_EQ(log.pixel(1550, 850), 0x00FF00u);
        XFreeGC(dpy, gc);
        engine.Close();
    }
    XDestroyWindow(dpy, window);
    XSync(dpy, False);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    paint();
}
