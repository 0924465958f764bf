#include "eds/DesktopInterface.h"
#include "eds/DeviceDetector.h"
#include "eds/EDSCursor.h"
#include "eds/EDSDesktop.h"
#include "eds/EDSScreenGrabberImage.h"
#include "eds/WindowsSessionInfo.h"

#include <screen/FakeScreen.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace di = edscommon::desktopinterface;
using namespace std::chrono_literals;

namespace {

class CountingDetector : public DeviceDetector {
public:
    CountingDetector() : DeviceDetector(false, QStringLiteral("TestDetector")) {}
    std::atomic<int> steps{0};

protected:
    void mpDetectDevice() override { ++steps; }
};

template <typename Pred>
bool waitFor(Pred pred, std::chrono::milliseconds limit = 5000ms)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

struct FakeTable {
    std::shared_ptr<platform::screen::FakeScreenState> state = std::make_shared<platform::screen::FakeScreenState>();
    FakeTable()
    {
        di::Functions table;
        auto s = state;
        table.createDesktop = [s] {
            return std::unique_ptr<edscommon::Desktop>(new EDSDesktop(std::make_unique<platform::screen::FakeScreen>(s)));
        };
        di::setFunctions(table);
    }
    ~FakeTable() { di::setFunctions(di::Functions()); }
    void set(bool locked, bool saver)
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->locked = locked;
        state->screenSaver = saver;
    }
};

} // namespace

TEST(DeviceDetector, ReportsInputDesktopChangesOnce)
{
    FakeTable fake;
    CountingDetector detector;
    std::atomic<int> back{0}, gone{0};
    QObject::connect(&detector, &DeviceDetector::sgBackToOriginalDeskop, [&] { ++back; });
    QObject::connect(&detector, &DeviceDetector::sgNoLongerOnOriginalDesktop, [&] { ++gone; });
    detector.mpSetPollingInterval(10);
    detector.mpStart();
    ASSERT_TRUE(waitFor([&] { return detector.steps >= 3; }));
    EXPECT_EQ(back, 1);
    EXPECT_EQ(gone, 0);

    fake.set(true, false); // a lock screen takes the input
    ASSERT_TRUE(waitFor([&] { return gone == 1; }));
    const int stepsWhileLocked = detector.steps;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(detector.steps, stepsWhileLocked); // no detection steps while away
    EXPECT_EQ(gone, 1);

    fake.set(false, false);
    ASSERT_TRUE(waitFor([&] { return back == 2; }, 4000ms));
    ASSERT_TRUE(waitFor([&] { return detector.steps > stepsWhileLocked; }));

    fake.set(false, true); // a running screen saver counts as away
    ASSERT_TRUE(waitFor([&] { return gone == 2; }));

    const auto t0 = std::chrono::steady_clock::now();
    detector.mpStop(); // wakes the 2000 ms pause at once
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 1000ms);
    EXPECT_FALSE(detector.isRunning());
    EXPECT_EQ(back, 2);
    EXPECT_EQ(gone, 2);
}

TEST(EDSDesktopFake, GrabCursorAndBlocking)
{
    auto state = std::make_shared<platform::screen::FakeScreenState>();
    state->picture = QImage(64, 32, QImage::Format_RGB32);
    state->picture.fill(qRgb(1, 2, 3));
    state->picture.setPixel(10, 5, qRgb(200, 100, 50));
    EDSDesktop desktop(std::make_unique<platform::screen::FakeScreen>(state));

    auto* image = new EDSScreenGrabberImage;
    QRegion region(QRect(1, 1, 1, 1));
    bool valid = false;
    ASSERT_TRUE(desktop.mfGrabScreenUsingGDI(QRect(8, 4, 4, 2), false, &region, &valid, image));
    EXPECT_FALSE(valid);                          // this desktop reports no changed areas
    EXPECT_EQ(region, QRegion(QRect(1, 1, 1, 1))); // and leaves the caller's region alone
    EXPECT_EQ(image->size(), QSize(4, 2));
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
    const uint8_t* px = image->scanLine(1) + 2 * 4;
    EXPECT_EQ(px[0], 50);
    EXPECT_EQ(px[1], 100);
    EXPECT_EQ(px[2], 200);

    // Off the screen: a black picture and success.
    ASSERT_TRUE(desktop.mfGrabScreen(QRect(60, 30, 10, 10), true, image, true));
    EXPECT_EQ(image->size(), QSize(10, 10));
    for (uint32_t i = 0; i < image->byteSize(); i += 4)
        ASSERT_EQ(image->data()[i] | image->data()[i + 1] | image->data()[i + 2], 0) << i;

    int x = -1, y = -1, handle = -1;
    ASSERT_TRUE(desktop.mfGetCursorPosition(&x, &y, &handle));
    EXPECT_EQ(handle, 0); // hidden
    EDSCursor cursor;
    EXPECT_FALSE(desktop.mfGetCursor(0, &cursor));

    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->cursorHandle = 17;
        state->cursor.width = 2;
        state->cursor.height = 1;
        state->cursor.hotX = 1;
        state->cursor.argb = {0x00000000u, 0xFF102030u};
    }
    ASSERT_TRUE(desktop.mfGetCursor(17, &cursor));
    EXPECT_TRUE(cursor.mvVisible);
    EXPECT_EQ(cursor.mvHandle, 17);
    EXPECT_EQ(cursor.mvHotSpotX, 1);
    EXPECT_EQ(cursor.mvAndMask.format(), QImage::Format_RGB888);
    EXPECT_EQ(cursor.mvAndMask.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(cursor.mvAndMask.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(cursor.mvColorImage.pixel(1, 0), qRgba(0x10, 0x20, 0x30, 0xFF));
    EXPECT_TRUE(cursor.mvXorImage.isNull());

    EXPECT_TRUE(desktop.mpBlockInput(true));
    EXPECT_TRUE(state->inputBlocked);
    EXPECT_TRUE(desktop.mpBlockInput(false));
    state->blockRefused = true;
    EXPECT_FALSE(desktop.mpBlockInput(true));

    QString error;
    EXPECT_TRUE(desktop.mpSwitchToInputDesktop(&error));
    state->locked = true;
    EXPECT_EQ(desktop.mfGetInputDesktopName(), "Winlogon");
    EXPECT_EQ(desktop.mfGetThreadDesktopName(), "Default");
    EXPECT_FALSE(desktop.mpSwitchToInputDesktop(&error));
    EXPECT_FALSE(error.isEmpty());
    image->mpRef(QString());
    image->mpUnRef(QString());
}

TEST(WindowsSessionInfo, EventsBecomeSignals)
{
    WindowsSessionInfo info;
    int locked = 0, unlocked = 0, device = 0, display = 0;
    QObject::connect(&info, &WindowsSessionInfo::sgLocked, [&] { ++locked; });
    QObject::connect(&info, &WindowsSessionInfo::sgUnlocked, [&] { ++unlocked; });
    QObject::connect(&info, &WindowsSessionInfo::sgDeviceChanged, [&] { ++device; });
    QObject::connect(&info, &WindowsSessionInfo::sgDesktopConfigChanged, [&] { ++display; });
    info.mpHandleSessionChange(WindowsSessionInfo::SessionLock);
    info.mpHandleSessionChange(WindowsSessionInfo::SessionUnlock);
    info.mpHandleSessionChange(3); // not a session code we act on
    info.mpHandleDeviceChange(0x8000);
    info.mpHandleDeviceChange(WindowsSessionInfo::kDevNodesChanged);
    info.mpHandleDisplayChange();
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(device, 1);
    EXPECT_EQ(display, 1);
}
