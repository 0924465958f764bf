// The window engine on the scripted window, display and screen layers: which capture path it takes,
// how it crops and scales, what its frames hold and how it follows PowerPoint.
#include "content_source/ConfigWin.h"
#include "content_source/DisplayHelper.h"
#include "content_source/IppHelper.h"
#include "content_source/WindowCapture.h"
#include "content_source/WindowQueries.h"
#include "content_source/grabkit/CGrabKit.h"

#include <display/FakeDisplay.h>
#include <screen/FakeScreen.h>
#include <windows/FakeWindows.h>

#include "testsupport/EventLoop.h"
#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <cstring>

using namespace content_source;
using RR = IContentSource::RenderResult;
using platform::windows::FakeWindow;
using testsupport::LogCapture;

namespace {

// Counts callbacks. The counters are atomic so that a callback on another thread can raise them
// while a test polls. Updates with a result other than Success are left out, so a rising count
// stands for a delivered frame.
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

// A picture whose brightness is spread (natural) or one colour (uniform).
QImage picture(int w, int h, bool natural, QRgb base = qRgb(40, 90, 160))
{
    // In the natural case only the red part of the base enters, as a shift of the green channel.
    // Two natural pictures with different base reds therefore differ, while the uniform one shows
    // the base itself.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, natural ? qRgb((x * 7 + y) & 255, (y * 3 + qRed(base)) & 255, (x ^ y) & 255) : base);
    return image;
}

// A window whose visible part (invisible 8-pixel side and bottom borders, caption kept) is
// `width` x `height` at (x + 8, y).
FakeWindow window(uint64_t id, int x, int y, int width, int height, const std::string& title, uint32_t pid,
                  bool natural = true)
{
    FakeWindow w;
    w.id = id;
    w.title = title;
    w.className = "AppWindow";
    w.pid = pid;
    w.styles.visible = true;
    // Outer size is the visible size plus both side borders and the bottom one: 1280 x 720 at (0,
    // 0) gives a window of 1296 x 728 whose visible rectangle is (8, 0, 1280, 720).
    w.geometry.window = {x, y, x + width + 16, y + height + 8};
    w.geometry.client = {x + 8, y + 30, x + width + 8, y + height};
    w.geometry.borderX = 8;
    w.geometry.borderY = 8;
    // The picture covers the outer window, so a test that wants the visible part has to start at
    // column 8.
    w.snapshot = picture(width + 16, height + 8, natural);
    return w;
}

// A test first edits the scripted states, then calls make and start, and then waits with nextFrame
// or pathBecomes. The states stay shared with the fakes, so later edits reach the running engine.
class WindowCaptureFake : public ::testing::Test {
public: // the path table's scripts reach the fixture from outside
    void SetUp() override
    {
        // The log capture is one object for the process; lines left by an earlier test would spoil
        // the exact counts expected from it.
        LogCapture::instance().clear();
        display->displayConfig = true;
        display->composition = true;
        display->devices = {{"\\\\.\\DISPLAY1", "gpu",
                             platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""}};
        display->sources = {{"\\\\.\\DISPLAY1", true, 1920, 1080, 32, 0, 0, "Panel"}};
        helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        // The process decides parts of the routing: pid 10 is an ordinary program, 11 leads to
        // desktop capture in the path table, and 12 is followed into its slide show.
        windows->processes = {{10, "C:\\Apps\\notes.exe"}, {11, "C:\\Program Files\\Browser\\chrome.exe"},
                              {12, "C:\\Office\\POWERPNT.EXE"}};
        windows->windows = {window(100, 0, 0, 1280, 720, "Notes", 10)};
        // The window has to be in front, for desktop capture withholds frames of a window in the
        // background.
        windows->foreground = 100;
        setWindows(std::make_shared<platform::windows::FakeWindows>(windows));
        // The base red differs from that of the window's own picture, so the pixels of a frame
        // tell whether it came from the screen or from the window.
        screen->picture = picture(1920, 1080, true, qRgb(200, 20, 20));
    }
    void TearDown() override
    {
        // The engine goes first, while the layers and the configuration it works with are still in
        // place.
        engine.reset();
        Config::releaseInstance();
        setWindows(nullptr);
        helper::setDisplay(nullptr);
    }
    // The configuration is read by the engine at construction: make it after the script.
    void make(int64_t id = 100, WindowCapture::Scale scale = {})
    {
        Config::getInstance();
        WindowCapture::Services services;
        // The factory holds its own reference to the screen state, so the state lives as long as a
        // grab kit may be made from it.
        services.makeGrabKit = [s = screen] {
            return std::make_unique<grabkit::CGrabKit>([s] { return std::make_unique<platform::screen::FakeScreen>(s); });
        };
        services.scale = std::move(scale);
        // When an engine already exists, the new one is constructed before the old one is
        // destroyed. A test that must not have both at once resets the engine first.
        engine = std::make_unique<WindowCapture>(id, services);
        engine->setEventListener(events);
    }
    // Size and format have to be set before open, which otherwise fails with AllocationFailed. The
    // assertions end only this helper, not the calling test.
    void start(int width = 1280, int height = 720, AspectRatioMode mode = IgnoreAspectRatio)
    {
        ASSERT_EQ(engine->setOutputResolution(width, height), RR::Success);
        ASSERT_EQ(engine->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
        ASSERT_EQ(engine->setAspectRatioMode(mode), RR::Success);
        ASSERT_EQ(engine->setFrameInterval(10, 100), RR::Success);
        ASSERT_EQ(engine->open(), RR::Success);
        ASSERT_EQ(engine->start(), RR::Success);
    }
    // The next frame after the ones seen so far.
    std::shared_ptr<Frame> nextFrame()
    {
        // The count is taken before waiting, so a frame delivered earlier does not satisfy the
        // call. On a timeout the result is empty, which is why callers assert it before use.
        const int seen = events->frames;
        if (!testsupport::spinUntil([&] { return events->frames > seen; }, 10000))
            return {};
        return engine->getFrame();
    }
    // Samples the path from outside, so it is meant for states that last, not for ones passed
    // through in an instant.
    bool pathBecomes(int32_t path)
    {
        return testsupport::spinUntil([&] { return engine->capturePath() == path; }, 10000);
    }
    void setWindow(uint64_t id, const std::function<void(FakeWindow&)>& change)
    {
        // The engine may be reading the same state, so the change runs under its mutex. The
        // callback must not call setWindow again, as the mutex is not recursive. An unknown id
        // changes nothing.
        std::lock_guard<std::mutex> lock(windows->mutex);
        for (auto& w : windows->windows)
            if (w.id == id)
                change(w);
    }

    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    std::shared_ptr<platform::windows::FakeWindowsState> windows = std::make_shared<platform::windows::FakeWindowsState>();
    std::shared_ptr<platform::screen::FakeScreenState> screen = std::make_shared<platform::screen::FakeScreenState>();
    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::unique_ptr<WindowCapture> engine;
};

// Counts the log lines for one routing decision; 1 means that the engine decided once and did not
// route again.
int routes(const std::string& route)
{
    return LogCapture::instance().count("[WindowCapture::doUpdateFrame] " + route);
}

} // namespace

// Where the probe and the analysis lead: each case ends in the path a user's window then keeps.
TEST_F(WindowCaptureFake, CapturePathTable)
{
    // Each script edits the fresh state before the engine and the configuration exist. The route
    // is the text the engine logs when it chooses, so a case checks the reason as well as the
    // resulting path.
    struct Case {
        const char* name;
        std::function<void(WindowCaptureFake&)> script;
        int32_t path;
        const char* route;
    } cases[] = {
        {"failed probe", [](WindowCaptureFake& t) { t.setWindow(100, [](FakeWindow& w) { w.printFails = true; }); },
         WindowCapture::DesktopRunning, "printWindow error redirect to DesktopCaptureSetup"},
        {"uniform picture",
         [](WindowCaptureFake& t) { t.setWindow(100, [](FakeWindow& w) { w.snapshot = picture(1296, 728, false); }); },
         WindowCapture::DesktopRunning, "not a natural frame, route to DesktopCaptureSetup"},
        {"natural, full content", [](WindowCaptureFake&) {}, WindowCapture::PrintWindow,
         "a natural frame, route to PrintWindowCapture"},
        {"natural, listed process",
         [](WindowCaptureFake& t) {
             // Full content printing is off in this and the next two cases. A natural picture then
             // goes to BitBlt, unless the process or the missing composition sends it to the
             // desktop path.
             t.windows->printFullContent = false;
             t.setWindow(100, [](FakeWindow& w) { w.pid = 11; });
         },
         WindowCapture::DesktopRunning, "a natural frame, route to DesktopCaptureSetup"},
        {"natural, composition off",
         [](WindowCaptureFake& t) {
             t.windows->printFullContent = false;
             t.display->composition = false;
         },
         WindowCapture::DesktopRunning, "a natural frame, route to DesktopCaptureSetup"},
        {"natural, composition on", [](WindowCaptureFake& t) { t.windows->printFullContent = false; },
         WindowCapture::BitBlt, "a natural frame, route to BitBltCapture"},
        {"not DPI aware, full content", [](WindowCaptureFake& t) { t.setWindow(100, [](FakeWindow& w) { w.dpiAware = false; }); },
         WindowCapture::PrintWindow, "not dip awareness, try to use content capture path"},
        {"not DPI aware",
         [](WindowCaptureFake& t) {
             // The pair of cases for windows that are not DPI aware differs in this switch alone:
             // PrintWindow with it, BitBlt without it.
             t.windows->printFullContent = false;
             t.setWindow(100, [](FakeWindow& w) { w.dpiAware = false; });
         },
         WindowCapture::BitBlt, "not dip awareness, try to use content capture path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp and TearDown once per test, so the loop repeats them by hand.
        // The states are replaced in between, when the old engine is gone and the new fakes are
        // not yet made; swapped after SetUp, the fakes would still hold the old ones.
        TearDown();
        windows = std::make_shared<platform::windows::FakeWindowsState>();
        display = std::make_shared<platform::display::FakeDisplayState>();
        events = std::make_shared<Events>();
        SetUp();
        c.script(*this);
        make();
        start();
        ASSERT_TRUE(pathBecomes(c.path)) << "path " << engine->capturePath();
        EXPECT_TRUE(nextFrame());
        EXPECT_EQ(routes(c.route), 1);
        // Picks a path from the opposite branch and checks, after a frame has been delivered, that
        // the engine has not strayed there.
        const int32_t other = c.path == WindowCapture::DesktopRunning ? WindowCapture::BitBlt : WindowCapture::DesktopRunning;
        EXPECT_NE(engine->capturePath(), other);
    }
}

// Desktop capture withholds frames while the window is behind another one or moves, and gives them
// again after ten desktop frames of the settled window.
TEST_F(WindowCaptureFake, DesktopPathWaitsForTenFramesAfterAMoveOrBackground)
{
    setWindow(100, [](FakeWindow& w) { w.snapshot = picture(1296, 728, false); }); // uniform: desktop path
    make();
    start();
    ASSERT_TRUE(pathBecomes(WindowCapture::DesktopRunning));
    auto frame = nextFrame();
    ASSERT_TRUE(frame);
    // The picture is the desktop's, cut at the window's visible rectangle.
    EXPECT_EQ(frame->getFrameRect(), (Rect{8, 0, 1280, 720}));
    // Pixel (7, 5) of the frame is pixel (15, 5) of the screen, since the visible window starts at
    // x = 8. The rows follow each other without padding, 1280 pixels apart.
    EXPECT_EQ(QColor(reinterpret_cast<const QRgb*>(frame->getData())[5 * 1280 + 7]),
              QColor(screen->picture.pixel(8 + 7, 5)));

    // Both changes happen to the same running engine, so the second starts from the recovered
    // state of the first.
    for (const char* change : {"background", "move"}) {
        SCOPED_TRACE(change);
        if (std::string(change) == "background") {
            std::lock_guard<std::mutex> lock(windows->mutex);
            // No window has id 0, so nothing is in front.
            windows->foreground = 0;
        } else {
            setWindow(100, [](FakeWindow& w) {
                // Both rectangles move by the same amount, so size and borders stay and only the
                // position changes.
                w.geometry.window.left += 40, w.geometry.window.right += 40;
                w.geometry.client.left += 40, w.geometry.client.right += 40;
            });
        }
        // The suspension has to be seen before the window comes back to the front; undone sooner,
        // the change could pass unnoticed.
        ASSERT_TRUE(pathBecomes(WindowCapture::DesktopSuspended));
        // Only the background is undone. The moved window stays at its new place and counts as
        // settled there.
        if (std::string(change) == "background") {
            std::lock_guard<std::mutex> lock(windows->mutex);
            windows->foreground = 100;
        }
        ASSERT_TRUE(pathBecomes(WindowCapture::DesktopRunning));
        frame = nextFrame();
        ASSERT_TRUE(frame);
    }
    // The second change moved the window by 40, so the visible corner went from 8 to 48.
    EXPECT_EQ(frame->getFrameRect(), (Rect{48, 0, 1280, 720}));
}

TEST_F(WindowCaptureFake, NaturalPictureThreshold)
{
    struct Case {
        int first, second;
        bool natural;
    } cases[] = {{600, 394, true}, {600, 396, false}, {1000, 0, false}, {500, 300, true}};
    // The black and white pixels together decide: 994 of 1000 still pass as natural and 996 do
    // not. The single colour fails and 800 passes easily.
    for (const auto& c : cases) {
        DIBSectionFrame frame(SourceTypeWindow, 1, 1000, 1, ARGB_32BPP_X888);
        auto* p = reinterpret_cast<uint32_t*>(frame.pixels());
        // The remaining pixels take gray levels from 20 to 219, so none of them adds to the black
        // or the white. With 600 + 394, the pixels 994 to 999 are gray.
        for (int i = 0; i < 1000; ++i) {
            if (i < c.first)
                p[i] = 0x000000;
            else if (i < c.first + c.second)
                p[i] = 0xFFFFFF;
            else
                p[i] = 0x010101u * uint32_t(20 + i % 200); // many other gray levels, each rare
        }
        EXPECT_EQ(WindowCapture::isNaturalDistributedFrame(frame), c.natural) << c.first << "+" << c.second;
    }
    // A frame without rows has no pixels to judge and counts as not natural.
    EXPECT_FALSE(WindowCapture::isNaturalDistributedFrame(DIBSectionFrame(SourceTypeWindow, 1, 10, 0, ARGB_32BPP_X888)));
}

// The crop takes its pixels from the visible window (1:1 here); a crop beyond the window is ignored.
TEST_F(WindowCaptureFake, CropTakesThePartOfTheVisibleWindow)
{
    // Cuts the 8-pixel side borders and the bottom border off the 1296 x 728 picture, which leaves
    // what the engine should show.
    const QImage shown = windows->windows[0].snapshot.copy(8, 0, 1280, 720);
    struct Case {
        Rect crop;
        int width, height;
        QImage expected;
    } cases[] = {{{100, 50, 640, 480}, 640, 480, shown.copy(100, 50, 640, 480)},
                 {{1300, 50, 640, 480}, 1280, 720, shown}};
    for (const auto& c : cases) {
        // Destroys the engine of the previous case before the next one is made.
        engine.reset();
        make();
        // The second crop starts at x = 1300, past the visible width of 1280, so the whole window
        // is expected.
        ASSERT_EQ(engine->setCropRect(c.crop.x, c.crop.y, c.crop.width, c.crop.height), RR::Success);
        start(c.width, c.height);
        ASSERT_TRUE(pathBecomes(WindowCapture::PrintWindow));
        auto frame = nextFrame();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->getSize(), (Size{c.width, c.height}));
        // The image only wraps the frame's memory, so the frame has to stay alive as long as the
        // image is used.
        const QImage ours(frame->getData(), c.width, c.height, QImage::Format_RGB32);
        // Output and source part have the same size, so nothing is scaled and the pixels can be
        // compared exactly.
        EXPECT_EQ(ours.convertToFormat(QImage::Format_RGB32), c.expected.convertToFormat(QImage::Format_RGB32))
            << c.crop.x;
    }
}

// A scaling failure switches to the stretch for good (logged once); the stretch ignores the crop.
TEST_F(WindowCaptureFake, ScalingFailureSwitchesToTheStretchOnce)
{
    std::atomic<int> calls{0};
    // Fails on the first call and would work from the second on. A count that stays at 1 therefore
    // shows that the engine never asks this scaler again.
    make(100, [&calls](const uint8_t* s, int32_t sw, int32_t sh, int32_t sr, uint8_t* t, int32_t tw, int32_t th,
                       int32_t tr) { return ++calls > 1 && ipp_helper::scale(s, sw, sh, sr, t, tw, th, tr); });
    ASSERT_EQ(engine->setCropRect(100, 50, 640, 480), RR::Success);
    start(640, 360);
    auto frame = nextFrame();
    ASSERT_TRUE(frame);
    // A second frame is awaited so that a return to the failed scaler, or a second log line, would
    // show.
    frame = nextFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(engine->resizeMethod(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LogCapture::instance().count("[WindowCapture::doUpdateFrame] ippResizer error, switch to gdiResize"), 1);
    // The whole visible window, halved.
    const QImage expected = windows->windows[0].snapshot.copy(8, 0, 1280, 720).scaled(640, 360);
    const QImage ours(frame->getData(), 640, 360, QImage::Format_RGB32);
    // Dividing by 8 leaves room for the small rounding differences between two scaling methods.
    EXPECT_EQ(QColor(ours.pixel(320, 180)).red() / 8, QColor(expected.pixel(320, 180)).red() / 8);
}

// A frame handed out stays as it was while the engine goes on; the engine never draws into it.
TEST_F(WindowCaptureFake, HeldFrameKeepsItsPixels)
{
    make();
    start(320, 180);
    auto held = nextFrame();
    ASSERT_TRUE(held);
    // A copy of the bytes, because the frame itself is what might be changed.
    const std::string before(reinterpret_cast<const char*>(held->getData()), held->getDataSize());
    // Base red 250 shifts the green channel, so the frames that follow differ from the held one.
    setWindow(100, [](FakeWindow& w) { w.snapshot = picture(1296, 728, true, qRgb(250, 250, 0)); });
    std::shared_ptr<Frame> later;
    for (int i = 0; i < 4; ++i) // enough rounds for both buffers to have been written again
        later = nextFrame();
    ASSERT_TRUE(later);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(held->getData()), held->getDataSize()), before);
    // Proves that the engine did move on to the new picture; without it, the unchanged bytes above
    // would say little.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(later->getData()), later->getDataSize()), before);
}

TEST_F(WindowCaptureFake, KeepAspectRatioLetterboxesAndMinimiseAndCloseAreReported)
{
    make();
    start(1280, 1280, KeepAspectRatio);
    auto frame = nextFrame();
    ASSERT_TRUE(frame);
    // The window fits the width at its own size, which leaves 1280 - 720 = 560 rows, 280 above and
    // 280 below.
    EXPECT_EQ(frame->getContentRect(), (Rect{0, 280, 1280, 720}));
    // Row 10 lies in the upper bar. The mask drops the top byte, which carries no colour in this
    // format.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(frame->getData())[10 * 1280 + 600] & 0xFFFFFF, 0u);

    setWindow(100, [](FakeWindow& w) { w.geometry.minimized = true; });
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->minimized == 1; }, 10000));
    const int frames = events->frames;
    setWindow(100, [](FakeWindow& w) { w.geometry.minimized = false; });
    ASSERT_TRUE(nextFrame());
    EXPECT_GT(events->frames, frames);
    // Still one: minimising is reported once for the whole spell, and coming back adds no further
    // report.
    EXPECT_EQ(events->minimized, 1);

    {
        std::lock_guard<std::mutex> lock(windows->mutex);
        windows->windows.clear();
    }
    ASSERT_TRUE(testsupport::spinUntil([&] { return events->lost == 1; }, 10000));
    EXPECT_EQ(engine->getState(), IContentSource::Lost);
    // After the loss not even the last picture is handed out any more.
    EXPECT_FALSE(engine->getFrame());
}

// The engine clears only what the fitted picture leaves of its reused output frames: a window that
// changes its shape leaves black bars where its earlier picture was, in both frames of the pair.
TEST_F(WindowCaptureFake, BarsAreBlackWhereAnEarlierPictureWas)
{
    make();
    start(1280, 720, KeepAspectRatio);
    // The bars follow from centring: (1280 - 960) / 2 = 160 at the sides, (720 - 480) / 2 = 120
    // above and below.
    struct Step {
        int width, height;
        Rect content;
    };
    const Step steps[] = {
        {1280, 720, {0, 0, 1280, 720}},  // fills the frame: nothing to clear
        {960, 720, {160, 0, 960, 720}},  // bars left and right
        {1280, 480, {0, 120, 1280, 480}}, // bars above and below, over the side bars' picture
        {1280, 720, {0, 0, 1280, 720}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
        // Geometry and picture are replaced together under the lock, so the engine can't meet a
        // picture that does not fit its window.
        setWindow(100, [&](FakeWindow& w) { w = window(100, 0, 0, step.width, step.height, "Notes", 10); });
        for (int i = 0; i < 4; ++i) { // both frames of the pair written in the new shape
            std::shared_ptr<Frame> frame;
            // Frames in the earlier shape may still arrive after the change; they are passed over
            // until the content rectangle fits.
            ASSERT_TRUE(testsupport::spinUntil([&] {
                frame = nextFrame();
                return frame && frame->getContentRect() == step.content;
            }, 10000));
            const auto* pixels = reinterpret_cast<const uint32_t*>(frame->getData());
            // Looks at every third pixel in both directions and sorts the samples by place, bar or
            // picture, and by whether they are black.
            int bars = 0, barsBlack = 0, inside = 0, insideBlack = 0;
            for (int y = 0; y < 720; y += 3)
                for (int x = 0; x < 1280; x += 3) {
                    const bool in = x >= step.content.x && x < step.content.x + step.content.width && y >= step.content.y
                                    && y < step.content.y + step.content.height;
                    const bool black = (pixels[y * 1280 + x] & 0xFFFFFF) == 0;
                    (in ? inside : bars) += 1;
                    (in ? insideBlack : barsBlack) += black ? 1 : 0;
                }
            EXPECT_EQ(barsBlack, bars);
            // The picture may contain a few black pixels of its own, so a tenth is allowed; a
            // frame cleared by mistake would exceed that.
            EXPECT_LT(insideBlack, inside / 10) << "the picture is missing";
        }
    }
}

// A PowerPoint window follows its slide show while the show is in front, and comes back after it.
TEST_F(WindowCaptureFake, FollowsThePowerPointSlideShow)
{
    windows->windows = {window(100, 0, 0, 640, 480, "Deck - PowerPoint", 12)};
    // The show belongs to the same process as the deck, pid 12, and is recognised while that
    // process's first window is the one being captured.
    FakeWindow show = window(200, 100, 100, 800, 600, "PowerPoint Slide Show - Deck", 12);
    show.className = "screenClass";
    // The size matches the outer window of the show, 800 + 16 by 600 + 8.
    show.snapshot = picture(816, 608, true, qRgb(10, 250, 10));
    windows->windows.push_back(show);
    make();
    start(320, 240);
    auto frame = nextFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getFrameRect(), (Rect{8, 0, 640, 480}));
    {
        std::lock_guard<std::mutex> lock(windows->mutex);
        windows->foreground = 200;
    }
    // Frames of the deck may still come in after the switch, so frames are taken until one reports
    // the rectangle of the show.
    ASSERT_TRUE(testsupport::spinUntil([&] {
        auto f = nextFrame();
        return f && f->getFrameRect() == Rect{108, 100, 800, 600};
    }, 10000));
    {
        std::lock_guard<std::mutex> lock(windows->mutex);
        // The show was added last, so this removes it and leaves the deck. The foreground changes
        // under the same lock, so the engine sees both at once.
        windows->windows.pop_back(); // the show ends
        windows->foreground = 100;
    }
    ASSERT_TRUE(testsupport::spinUntil([&] {
        auto f = nextFrame();
        return f && f->getFrameRect() == Rect{8, 0, 640, 480};
    }, 10000));
}

TEST_F(WindowCaptureFake, OpenRefusals)
{
    // The settings are accepted even for an unknown window; only open finds out that there is
    // nothing to capture.
    make(999); // no such window
    ASSERT_EQ(engine->setOutputResolution(64, 64), RR::Success);
    ASSERT_EQ(engine->setOutputColorFormat(ARGB_32BPP_X888), RR::Success);
    EXPECT_EQ(engine->open(), RR::NotSupported);
    make();
    EXPECT_EQ(engine->setOutputColorFormat(RGB_24BPP_888), RR::InvalidArgument);
    EXPECT_EQ(engine->setRotation(1), RR::InvalidArgument);
    // Equal values are refused, whereas the pair 10 and 100 in start is accepted.
    EXPECT_EQ(engine->setFrameInterval(33, 33), RR::InvalidArgument);
    EXPECT_EQ(engine->open(), RR::AllocationFailed); // no output size and format yet
    // The native size is known without opening, and it is the visible part, not the outer 1296 x
    // 728.
    EXPECT_EQ(engine->getNativeResolution(), (Size{1280, 720}));
    EXPECT_EQ(engine->getSourceType(), SourceTypeWindow);
}
