// The mouse grabber over the scripted screen: what it reports, in stream coordinates, and when.
#include "eds/EDSMouseGrabber.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"
#include "eds/EDSGrabberHost.h"

#include "testsupport/LogCapture.h"
#include "testsupport/WaitUntil.h"

#include <screen/FakeScreen.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

struct MouseEvent {
    int x, y;
    EDSCursor cursor;
};

class MouseHost : public EDSGrabberHost {
public:
    int mfGetMaximumCPULoad() const override { return 50; }
    int mfGetCapturingEngineType() const override { return 1; }
    int mfGetCodecType() const override { return 2; }
    EDSCodec* mfGetCodec() const override { return nullptr; }
    QRect mfGetCaptureRect(int*) const override { return QRect(); }
    float mfGetCurrentFrameRate() const override { return 0; }
    void mpOnMouseChanged(int x, int y, const EDSCursor& cursor) override { events.push_back({x, y, cursor}); }
    void mpOnResetMouseCursors() override { ++resets; }
    std::vector<MouseEvent> events;
    int resets = 0;
};

class MouseGrabber : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::LogCapture::instance().clear();
        state->picture = QImage(800, 600, QImage::Format_RGB32);
        cursor(7, 8, 6);
        edscommon::desktopinterface::Functions functions;
        auto shared = state;
        functions.createDesktop = [shared]() -> std::unique_ptr<edscommon::Desktop> {
            return std::make_unique<EDSDesktop>(std::make_unique<platform::screen::FakeScreen>(shared));
        };
        edscommon::desktopinterface::setFunctions(functions);
    }
    void TearDown() override { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions()); }

    void cursor(int handle, int w, int h)
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->cursorHandle = handle;
        state->cursor.width = w;
        state->cursor.height = h;
        state->cursor.hotX = 4;
        state->cursor.hotY = 2;
        state->cursor.argb.assign(size_t(w) * h, 0xFF0000FFu);
    }
    void move(int x, int y)
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->cursorX = x;
        state->cursorY = y;
    }
    bool waitFor(size_t count)
    {
        return testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            return host.events.size() >= count;
        });
    }
    // No further event within a few polls.
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            QThread::msleep(15);
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<platform::screen::FakeScreenState> state = std::make_shared<platform::screen::FakeScreenState>();
    MouseHost host;
};

} // namespace

TEST_F(MouseGrabber, FollowsThePointerInStreamCoordinatesWithScaledShapes)
{
    move(400, 300);
    EDSMouseGrabber grabber(&host);
    grabber.mpSetTransformation(0, 0, 0.5f, 0.5f);
    grabber.mpStart();
    grabber.mpStart(); // once
    ASSERT_TRUE(waitFor(1));
    EXPECT_EQ(host.events[0].x, 200);
    EXPECT_EQ(host.events[0].y, 150);
    EXPECT_TRUE(host.events[0].cursor.mvVisible);
    EXPECT_EQ(host.events[0].cursor.mvHotSpotX, 2);
    EXPECT_EQ(host.events[0].cursor.mvHotSpotY, 1);
    EXPECT_EQ(host.resets, 1);
    settle();
    EXPECT_EQ(host.events.size(), 1u); // unchanged pointer: nothing

    // A new shape: a new handle with half-size images.
    cursor(9, 16, 16);
    ASSERT_TRUE(waitFor(2));
    const EDSCursor& shape = host.events[1].cursor;
    EXPECT_EQ(shape.mvHandle, 9);
    const QImage& image = !shape.mvColorImage.isNull() ? shape.mvColorImage : shape.mvXorImage;
    EXPECT_EQ(image.size(), QSize(8, 8));

    // A new offset keeps the cache and reports again; a new scale empties it once.
    grabber.mpSetTransformation(100, 50, 0.5f, 0.5f);
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(host.events[2].x, 150);
    EXPECT_EQ(host.events[2].y, 125);
    EXPECT_EQ(host.resets, 1);
    grabber.mpSetTransformation(100, 50, 0.5f, 0.25f);
    ASSERT_TRUE(waitFor(4));
    EXPECT_EQ(host.resets, 2);
    EXPECT_EQ(host.events[3].y, 62);
    EXPECT_EQ(testsupport::LogCapture::instance().count("Clearing mouse cursor cache due to changed scale factor."), 2);

    // Offsets past the position give negative coordinates as computed.
    move(50, 20);
    ASSERT_TRUE(waitFor(5));
    EXPECT_EQ(host.events[4].x, -25);
    EXPECT_EQ(host.events[4].y, -7);
}

TEST_F(MouseGrabber, HiddenPointerAndLockedDesktopReportOnce)
{
    move(10, 20);
    EDSMouseGrabber grabber(&host);
    grabber.mpSetTransformation(4, 4, 1.0f, 1.0f);
    grabber.mpStart();
    ASSERT_TRUE(waitFor(1));
    cursor(0, 1, 1); // hidden
    ASSERT_TRUE(waitFor(2));
    EXPECT_FALSE(host.events[1].cursor.mvVisible);
    EXPECT_TRUE(host.events[1].cursor.mvColorImage.isNull());
    EXPECT_EQ(host.events[1].x, 6);
    settle();
    EXPECT_EQ(host.events.size(), 2u);

    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->locked = true;
    }
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(host.events[2].x, -4); // (0, 0) transformed
    EXPECT_EQ(host.events[2].y, -4);
    EXPECT_FALSE(host.events[2].cursor.mvVisible);
    settle();
    EXPECT_EQ(host.events.size(), 3u);
    // Forced: reported again although nothing changed.
    grabber.mpSendMousePosition();
    ASSERT_TRUE(waitFor(4));
    grabber.mpStop();
}

TEST_F(MouseGrabber, DestructionReportsAHiddenPointer)
{
    move(10, 20);
    {
        EDSMouseGrabber grabber(&host);
        grabber.mpStart();
        ASSERT_TRUE(waitFor(1));
    }
    ASSERT_TRUE(waitFor(2));
    EXPECT_FALSE(host.events.back().cursor.mvVisible);
    EXPECT_EQ(host.events.back().x, 0);
}
