#include "upserver/streaming/UPMouseGrabber.h"
#include "upserver/streaming/UPMouseGrabberWorker.h"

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
