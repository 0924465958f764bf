#include "upserver/streaming/UPMouseGrabber.h"
#include "upserver/streaming/UPMouseGrabberWorker.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"

#include <screen/FakeScreen.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(MouseGrabber, MapsTheSourceAreaOntoTheTarget)
{
    UPMouseGrabberWorker worker;
    worker.init();
    EXPECT_EQ(worker.mapPosition(QPoint(123, -7)), QPoint(123, -7)); // nothing set: unchanged
    worker.setSourceScreenRect({100, 50, 200, 100});
    worker.setTargetScreenRect({0, 0, 400, 200});
    struct Case {
        QPoint in, out;
    } cases[] = {{{150, 100}, {100, 100}}, {{400, 400}, {400, 200}}, {{0, 0}, {0, 0}}, {{300, 150}, {400, 200}}};
    for (const Case& c : cases)
        EXPECT_EQ(worker.mapPosition(c.in), c.out) << c.in.x() << "," << c.in.y();

    // A target away from the origin: the point lands in it once, not shifted by its corner twice.
    worker.setTargetScreenRect({10, 20, 400, 200});
    EXPECT_EQ(worker.mapPosition(QPoint(150, 100)), QPoint(110, 120));
}

TEST(MouseGrabber, WindowParametersAndModes)
{
    UPMouseGrabberWorker worker;
    worker.init();
    worker.setContentSource(R"({"sourceID": 7})");
    EXPECT_EQ(worker.mappingMode(), 0);
    worker.setContentSource(R"({"sourceType": "Window", "sourceID": 4242})");
    EXPECT_EQ(worker.mappingMode(), 1);
    EXPECT_EQ(worker.windowSourceId(), 4242);

    worker.setContentSourceParam(R"({"coordinate": {"x": 0, "y": 0, "width": 200, "height": 100},
        "rect": {"x": 0, "y": 0, "width": 100, "height": 50}, "id": 9})");
    EXPECT_EQ(worker.mappingMode(), 1); // no "coordinateCalculateMode": kept
    EXPECT_EQ(worker.windowSourceId(), 9);
    EXPECT_FALSE(worker.positionMapper().pictureRect.isValid()); // no "size"
    EXPECT_EQ(worker.mapPosition(QPoint(100, 50)), QPoint(50, 25));
    worker.setContentSourceParam(R"({"coordinateCalculateMode": 2.5})");
    EXPECT_EQ(worker.mappingMode(), 0);
    worker.setContentSource(R"({"sourceType": "Desktop"})");
    EXPECT_EQ(worker.mappingMode(), 0);
}

TEST(MouseGrabber, TransformationResetsTheCursorCacheOnlyForANewHorizontalScale)
{
    UPMouseGrabberWorker worker;
    QSignalSpy reset(&worker, &UPMouseGrabberWorker::sgResetMouseCursors);
    worker.setTransformation(0, 0, 1.0f, 1.0f); // the stored values
    EXPECT_FALSE(worker.sendPositionRequested());
    worker.setTransformation(0, 0, 1.0f, 0.5f);
    EXPECT_TRUE(worker.sendPositionRequested());
    EXPECT_EQ(reset.size(), 0);
    worker.setTransformation(10, 20, 0.5f, 0.5f);
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(worker.resetPosition(), QPoint(-5, -10));
}

TEST(MouseGrabber, StartAndStopOnceAndQueueToTheWorkerThread)
{
    UPMouseGrabber grabber;
    grabber.mpStop(); // never started: nothing
    grabber.mpStart();
    grabber.mpStart();
    EXPECT_TRUE(grabber.isStarted());
    grabber.setTransformation(1, 2, 1.0f, 1.0f);
    grabber.mpStop();
    EXPECT_FALSE(grabber.isStarted());
}

namespace {

// The worker's polls over a scripted screen: pointer position, shape handle and shape images.
class PointerPoll : public ::testing::Test {
protected:
    void SetUp() override
    {
        setCursor(1, 24, 24);
        screen->cursorX = 150;
        screen->cursorY = 100;
        edscommon::desktopinterface::Functions functions;
        functions.createDesktop = [s = screen] {
            return std::unique_ptr<edscommon::Desktop>(new EDSDesktop(std::make_unique<platform::screen::FakeScreen>(s)));
        };
        edscommon::desktopinterface::setFunctions(functions);
        worker = std::make_unique<UPMouseGrabberWorker>();
        worker->init();
        QObject::connect(worker.get(), &UPMouseGrabberWorker::sgMouseChanged, [this](int x, int y, EDSCursor cursor) {
            reports << Report{x, y, cursor};
        });
    }
    void TearDown() override
    {
        worker.reset();
        edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
    }
    // A shape of w x h, opaque red with a transparent border.
    void setCursor(int handle, int w, int h)
    {
        std::lock_guard<std::mutex> lock(screen->mutex);
        screen->cursorHandle = handle;
        screen->cursor.width = w;
        screen->cursor.height = h;
        screen->cursor.hotX = 4;
        screen->cursor.hotY = 6;
        screen->cursor.argb.assign(static_cast<size_t>(w) * h, 0);
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x)
                screen->cursor.argb[static_cast<size_t>(y) * w + x] = 0xFFFF0000u;
    }
    void poll() { QMetaObject::invokeMethod(worker.get(), "onTimeout", Qt::DirectConnection); }
    int polled(int polls)
    {
        reports.clear();
        for (int i = 0; i < polls; ++i)
            poll();
        return reports.size();
    }

    struct Report {
        int x, y;
        EDSCursor cursor;
    };
    std::shared_ptr<platform::screen::FakeScreenState> screen = std::make_shared<platform::screen::FakeScreenState>();
    std::unique_ptr<UPMouseGrabberWorker> worker;
    QList<Report> reports;
};

} // namespace

TEST_F(PointerPoll, FramesWithThePointerReportItHiddenOnce)
{
    worker->cursorNeeded = false;
    ASSERT_EQ(polled(3), 1);
    EXPECT_EQ(reports[0].x, 0);
    EXPECT_EQ(reports[0].y, 0);
    EXPECT_FALSE(reports[0].cursor.mvVisible);
    worker->sendMousePosition();
    EXPECT_EQ(polled(2), 1);
}

TEST_F(PointerPoll, ChangesAreReportedOnceAndSendNowForcesOne)
{
    worker->cursorNeeded = true;
    ASSERT_EQ(polled(3), 1); // a still pointer after its first report: nothing more
    EXPECT_EQ(QPoint(reports[0].x, reports[0].y), QPoint(150, 100));
    EXPECT_TRUE(reports[0].cursor.mvVisible);
    EXPECT_EQ(reports[0].cursor.mvHandle, 1);
    worker->sendMousePosition();
    EXPECT_EQ(polled(3), 1);
    screen->cursorX = 151;
    EXPECT_EQ(polled(3), 1);
    setCursor(0, 24, 24); // hidden: reported once, without a shape
    ASSERT_EQ(polled(3), 1);
    EXPECT_FALSE(reports[0].cursor.mvVisible);
    // Rectangles that move the position: the stored position is the mapped one, so a still pointer
    // is reported on every poll.
    setCursor(1, 24, 24);
    worker->setSourceScreenRect({100, 50, 200, 100});
    worker->setTargetScreenRect({0, 0, 400, 200});
    ASSERT_EQ(polled(3), 3);
    EXPECT_EQ(QPoint(reports[2].x, reports[2].y), QPoint(102, 100));
}

// A new shape is read, scaled by the transformation and reported in the same poll; only a new
// horizontal scale drops the scaled shapes; a shape that cannot be read is neither kept nor reported.
TEST_F(PointerPoll, ShapesAreScaledCachedAndReadAgainAfterAFailure)
{
    worker->cursorNeeded = true;
    worker->setTransformation(0, 0, 0.5f, 0.5f);
    polled(1);
    setCursor(7, 32, 20);
    ASSERT_EQ(polled(1), 1);
    const EDSCursor& shape = reports[0].cursor;
    EXPECT_EQ(shape.mvHandle, 7);
    EXPECT_EQ(shape.mvColorImage.size(), QSize(16, 10));
    EXPECT_EQ(shape.mvAndMask.size(), QSize(16, 10));
    EXPECT_EQ(shape.mvHotSpotX, 2);
    EXPECT_EQ(shape.mvHotSpotY, 3);
    EXPECT_EQ(worker->cachedCursorCount(), 2);

    worker->setTransformation(0, 0, 0.5f, 1.0f); // vertical only
    EXPECT_EQ(worker->cachedCursorCount(), 2);
    worker->setTransformation(0, 0, 1.0f, 1.0f);
    EXPECT_EQ(worker->cachedCursorCount(), 0);
    EXPECT_EQ(worker->lastCursorId(), -1);

    setCursor(9, 0, 0); // the shape cannot be read
    EXPECT_EQ(polled(3), 0);
    EXPECT_EQ(worker->cachedCursorCount(), 0);
    setCursor(9, 24, 24);
    ASSERT_EQ(polled(1), 1);
    EXPECT_EQ(reports[0].cursor.mvColorImage.size(), QSize(24, 24));
}
