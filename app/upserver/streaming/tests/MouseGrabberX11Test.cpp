// The mouse grabber's poll on the split Xvfb, against xdotool and xsetroot.
#include "upserver/streaming/UPMouseGrabberWorker.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"

#include "testsupport/Process.h"
#include "testsupport/SplitDesktop.h"

#include <gtest/gtest.h>

namespace {

struct Report {
    int x, y;
    EDSCursor cursor;
};

} // namespace

// Frames that do not hold the pointer: each move of the pointer gives one report at its place; a new
// root cursor comes, scaled, in the poll that sees it.
TEST(PointerX11, MovesAndShapes)
{
    testsupport::SplitDesktop desktop(false);
    ASSERT_TRUE(desktop.ok()) << desktop.error();
    UPMouseGrabberWorker worker;
    worker.init();
    worker.cursorNeeded = true;
    worker.setTransformation(0, 0, 0.5f, 0.5f);
    QList<Report> reports;
    QObject::connect(&worker, &UPMouseGrabberWorker::sgMouseChanged,
                     [&](int x, int y, EDSCursor cursor) { reports << Report{x, y, cursor}; });
    const auto poll = [&] {
        reports.clear();
        QMetaObject::invokeMethod(&worker, "onTimeout", Qt::DirectConnection);
        return reports.size();
    };
    const auto run = [](const std::vector<std::string>& arguments) {
        return testsupport::runProcess(testsupport::findProgram(arguments[0]), {arguments.begin() + 1, arguments.end()}).exitCode;
    };
    poll();
    for (const auto& [x, y] : {std::pair{100, 200}, std::pair{2000, 300}, std::pair{101, 200}}) {
        ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}), 0);
        ASSERT_EQ(poll(), 1);
        EXPECT_EQ(QPoint(reports[0].x, reports[0].y), QPoint(x, y));
        EXPECT_EQ(poll(), 0);
    }
    // The core font's watch: a cursor theme would make it an animated cursor, whose picture the
    // server does not hand out.
    ASSERT_EQ(run({"env", "XCURSOR_PATH=/nonexistent", "xsetroot", "-cursor_name", "watch"}), 0);
    ASSERT_EQ(poll(), 1);
    const EDSCursor& shape = reports[0].cursor;
    EXPECT_TRUE(shape.mvVisible);
    EDSDesktop reader;
    EDSCursor full;
    int x = 0, y = 0, handle = 0;
    ASSERT_TRUE(reader.mfGetCursorPosition(&x, &y, &handle));
    ASSERT_TRUE(reader.mfGetCursor(handle, &full));
    EXPECT_EQ(shape.mvHandle, handle);
    const QImage& image = shape.mvColorImage.isNull() ? shape.mvXorImage : shape.mvColorImage;
    const QImage& fullImage = full.mvColorImage.isNull() ? full.mvXorImage : full.mvColorImage;
    ASSERT_FALSE(fullImage.isNull());
    EXPECT_EQ(image.size(), QSize(fullImage.width() / 2, fullImage.height() / 2));
    EXPECT_EQ(shape.mvHotSpotX, full.mvHotSpotX / 2);
    EXPECT_EQ(poll(), 0);
}
