// The predicted-rectangle capture ("EnableCaptureAlgoritm" not 0) over the fake screen and window layers.
#include "content_source/DisplayHelper.h"
#include "content_source/grabkit/CGrabKit.h"

#include <display/FakeDisplay.h>
#include <registry/RegistryKey.h>
#include <screen/FakeScreen.h>
#include <windows/FakeWindows.h>

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace grabkit;

namespace {

constexpr int kW = 240, kH = 144;

// A 240 x 144 white desktop with one window at (24, 24)-(120, 96) (right and bottom outside).
class GrabKitPrediction : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", (dir.path() + "/user").c_str(), 1);
        display->displayConfig = true;
        display->devices = {{"\\\\.\\DISPLAY1", "gpu",
                             platform::display::AttachedToDesktop | platform::display::PrimaryDevice, "", ""}};
        display->sources = {{"\\\\.\\DISPLAY1", true, kW, kH, 32, 0, 0, "Panel"}};
        content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
        screen->picture = QImage(kW, kH, QImage::Format_RGB32);
        screen->picture.fill(Qt::white);
        platform::windows::FakeWindow w;
        w.id = 0x400001;
        w.styles.visible = true;
        w.geometry.window = {24, 24, 120, 96};
        windows->windows.push_back(w);
    }
    void TearDown() override
    {
        engine.reset();
        content_source::helper::setDisplay(nullptr);
    }

    void makeEngine(int algorithm)
    {
        registry::RegistryKey key(registry::Hive::CurrentUser, QStringLiteral("Software\\TOLVI\\GrabKit"));
        ASSERT_TRUE(key.setValue(QStringLiteral("EnableCaptureAlgoritm"), algorithm));
        engine = std::make_unique<CGrabKit>(
            [s = screen] { return std::make_unique<platform::screen::FakeScreen>(s); }, CGrabKitCore::MsClock{},
            [w = windows] { return std::make_unique<platform::windows::FakeWindows>(w); },
            [this] { return composed.load(); });
        engine->SetMaxFPS(100);
        engine->SetMaxFrameTime(10); // keeps a still screen at 100 frames a second
    }

    // Starts and waits until every phase of the sample grid has been stored once.
    void startAndSettle(int algorithm)
    {
        makeEngine(algorithm);
        ASSERT_EQ(engine->Open(&callback, this, kW, kH), 0);
        ASSERT_TRUE(engine->Start());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (engine->core().predictedFrames() < 30 && std::chrono::steady_clock::now() < end && algorithm != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        take();
    }

    static int callback(CFrameBufferBase::IMAGE_BLOCK* b, void* user, uint32_t)
    {
        auto* self = static_cast<GrabKitPrediction*>(user);
        std::lock_guard<std::mutex> l(self->mutex);
        if (b->rectLeft < 0)
            return 0; // no change
        self->rects.push_back({b->rectLeft, b->rectTop, b->rectRight, b->rectBottom});
        if (b->frameWidth == kW) // 32-bit output of the desktop's size: keep the picture
            self->image.assign(b->pBits, b->pBits + static_cast<size_t>(kW) * kH * 4);
        return 0;
    }

    std::vector<DirtyRect> take()
    {
        std::lock_guard<std::mutex> l(mutex);
        auto out = rects;
        rects.clear();
        return out;
    }

    // Waits up to `ms` for a block that covers r.
    bool blockCovers(const QRect& r, int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            {
                std::lock_guard<std::mutex> l(mutex);
                for (const auto& b : rects)
                    if (b.left <= r.left() && b.top <= r.top() && b.right >= r.right() && b.bottom >= r.bottom())
                        return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    uint32_t pixel(int x, int y)
    {
        std::lock_guard<std::mutex> l(mutex);
        uint32_t v = 0;
        if (image.size() < static_cast<size_t>(kW) * kH * 4)
            return 0xDEADu;
        std::memcpy(&v, image.data() + (static_cast<size_t>(y) * kW + x) * 4, 4);
        return v & 0xFFFFFFu;
    }

    void paint(const QRect& r, Qt::GlobalColor c)
    {
        std::lock_guard<std::mutex> l(screen->mutex);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                screen->picture.setPixel(x, y, QColor(c).rgb());
    }

    testsupport::TempDir dir;
    std::shared_ptr<platform::display::FakeDisplayState> display = std::make_shared<platform::display::FakeDisplayState>();
    std::shared_ptr<platform::screen::FakeScreenState> screen = std::make_shared<platform::screen::FakeScreenState>();
    std::shared_ptr<platform::windows::FakeWindowsState> windows =
        std::make_shared<platform::windows::FakeWindowsState>();
    std::atomic<bool> composed{false};
    std::unique_ptr<CGrabKit> engine;
    std::mutex mutex;
    std::vector<DirtyRect> rects;
    std::vector<uint8_t> image;
};

const QRect kInWindow(40, 40, 40, 30);   // inside the window
const QRect kOnDesktop(150, 100, 60, 30); // on the bare desktop

} // namespace

TEST_F(GrabKitPrediction, ChangesInsideAWindowAreCopiedTheBareDesktopIsNot)
{
    startAndSettle(1);
    EXPECT_FALSE(engine->core().exchangeMode());
    EXPECT_GE(engine->core().predictedFrames(), 30);

    paint(kInWindow, Qt::red);
    ASSERT_TRUE(blockCovers(kInWindow, 2000));
    for (const auto& b : take()) { // the scan keeps the blocks inside the window (plus one pixel margin)
        EXPECT_GE(b.left, 23);
        EXPECT_GE(b.top, 23);
        EXPECT_LE(b.right, 120);
        EXPECT_LE(b.bottom, 96);
    }
    EXPECT_EQ(pixel(60, 50), QColor(Qt::red).rgb() & 0xFFFFFFu);
    EXPECT_EQ(pixel(10, 10), 0xFFFFFFu);

    // Nothing but the desktop changes: no window is listed, so nothing is copied.
    paint(kOnDesktop, Qt::blue);
    EXPECT_FALSE(blockCovers(kOnDesktop, 600));
    EXPECT_EQ(pixel(170, 110), 0xFFFFFFu);
    // A refresh is a full capture.
    engine->RefreshScreen();
    ASSERT_TRUE(blockCovers(kOnDesktop, 2000));
    EXPECT_EQ(pixel(170, 110), QColor(Qt::blue).rgb() & 0xFFFFFFu);
    engine->Close();
}

TEST_F(GrabKitPrediction, ExchangeModeAndScaledOutputCaptureWhole)
{
    // Setting 0: every frame whole, the desktop change shows.
    startAndSettle(0);
    EXPECT_TRUE(engine->core().exchangeMode());
    paint(kOnDesktop, Qt::blue);
    EXPECT_TRUE(blockCovers(kOnDesktop, 2000));
    EXPECT_EQ(engine->core().predictedFrames(), 0);
    engine.reset();

    // Setting 1 with a scaled output: still whole frames (rectangles cannot be copied unscaled).
    makeEngine(1);
    ASSERT_EQ(engine->Open(&callback, this, kW / 2, kH / 2), 0);
    ASSERT_TRUE(engine->Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    take();
    paint(kOnDesktop, Qt::green);
    EXPECT_TRUE(blockCovers(QRect(75, 50, 30, 15), 2000));
    EXPECT_EQ(engine->core().predictedFrames(), 0);
}

TEST_F(GrabKitPrediction, CompositionZeroesTheSamplesAndANewSourceSizeRenewsThem)
{
    composed = true;
    startAndSettle(1);
    paint(kInWindow, Qt::red);
    EXPECT_FALSE(blockCovers(kInWindow, 500)); // every sample reads 0: no change is predicted
    composed = false;
    EXPECT_TRUE(blockCovers(kInWindow, 4000)); // asked again within a second; the samples differ now
    engine->Close();

    // Another source size: the stored samples are dropped, the grid starts afresh on the new size,
    // and a change inside the window is found once every phase is stored again.
    // (A larger grid over stale vectors would write past them.)
    display->sources = {{"\\\\.\\DISPLAY1", true, kW + 48, kH + 24, 32, 0, 0, "Panel"}};
    {
        std::lock_guard<std::mutex> l(screen->mutex);
        screen->picture = screen->picture.copy(0, 0, kW + 48, kH + 24); // the new part is black
    }
    const int before = engine->core().predictedFrames();
    ASSERT_EQ(engine->Open(&callback, this, kW + 48, kH + 24), 0);
    ASSERT_TRUE(engine->Start());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine->core().predictedFrames() < before + 30 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    take();
    paint(kInWindow, Qt::blue);
    EXPECT_TRUE(blockCovers(kInWindow, 2000));
}
