// The default desktop (X11) on a private Xvfb, against ffmpeg's x11grab and the X tools.
#include "eds/Desktop.h"
#include "eds/DesktopConfiguration.h"
#include "content_source/DisplayHelper.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSCursor.h"
#include "eds/EDSDesktop.h"
#include "eds/EDSScreenGrabberImage.h"

#include "testsupport/Process.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace di = edscommon::desktopinterface;

namespace {

class X11Desktop : public ::testing::Test {
protected:
    // A server of its own per test: root background and cursor changes of one test must not leak
    // into the next.
    void SetUp() override
    {
        s_xvfb = new testsupport::Xvfb("1920x1080x24");
        if (s_xvfb->isRunning())
            s_xvfb->exportDisplay();
        if (!s_xvfb->isRunning())
            GTEST_SKIP() << "Xvfb did not start";
        di::setFunctions(di::Functions());
        content_source::helper::setDisplay(nullptr);
        edscommon::desktopconfig::setEnvironment({});
    }
    void TearDown() override
    {
        delete s_xvfb;
        s_xvfb = nullptr;
    }

    // x11grab of one rectangle as bgr0.
    static std::string ffmpegGrab(const QRect& r)
    {
        const auto res = testsupport::runProcess(
            "ffmpeg", {"-v", "error", "-f", "x11grab", "-draw_mouse", "0", "-video_size",
                       std::to_string(r.width()) + "x" + std::to_string(r.height()), "-i",
                       s_xvfb->display() + "+" + std::to_string(r.x()) + "," + std::to_string(r.y()), "-frames:v", "1",
                       "-f", "rawvideo", "-pix_fmt", "bgr0", "-"});
        return res.exitCode == 0 ? res.output : std::string();
    }

    static bool run(const std::string& program, const std::vector<std::string>& args)
    {
        return testsupport::runProcess(program, args, std::string(), 20000).exitCode == 0;
    }

    static testsupport::Xvfb* s_xvfb;
};

testsupport::Xvfb* X11Desktop::s_xvfb = nullptr;

long firstDifferenceIgnoringFourthByte(const uint8_t* a, const std::string& b)
{
    for (size_t i = 0; i < b.size(); ++i)
        if (i % 4 != 3 && a[i] != static_cast<uint8_t>(b[i]))
            return static_cast<long>(i);
    return -1;
}

} // namespace

TEST_F(X11Desktop, GrabsEqualX11grab)
{
    // A two-coloured tiled root with a pattern of our own (xsetroot with an XBM bitmap).
    testsupport::TempDir tmp;
    std::string xbm = "#define p_width 16\n#define p_height 16\nstatic unsigned char p_bits[] = {\n";
    for (int i = 0; i < 32; ++i)
        xbm += std::to_string((i * 37 + 11) % 256) + (i < 31 ? ", " : "};\n");
    testsupport::writeFile(tmp.file("p.xbm"), xbm);
    ASSERT_TRUE(run("xsetroot", {"-bitmap", tmp.file("p.xbm"), "-fg", "#c03010", "-bg", "#2050a0"}));
    std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
    auto* image = new EDSScreenGrabberImage;
    for (const QRect& r : {QRect(0, 0, 1920, 1080), QRect(100, 50, 640, 360), QRect(1, 3, 7, 5)}) {
        const std::string ref = ffmpegGrab(r);
        for (int pass = 0; pass < 2; ++pass) { // the second pass reuses the shared segment
            ASSERT_TRUE(desktop->mfGrabScreenRect(r, false, image));
            ASSERT_EQ(image->size(), r.size());
            ASSERT_EQ(ref.size(), image->byteSize());
            EXPECT_EQ(firstDifferenceIgnoringFourthByte(image->data(), ref), -1) << r.x() << "," << r.y();
        }
    }
    // Off the screen: true and the black picture.
    ASSERT_TRUE(desktop->mfGrabScreen(QRect(1900, 1000, 100, 100), false, image, false));
    EXPECT_EQ(image->size(), QSize(100, 100));
    bool black = true;
    for (uint32_t i = 0; i < image->byteSize(); i += 4)
        black = black && (image->data()[i] | image->data()[i + 1] | image->data()[i + 2]) == 0;
    EXPECT_TRUE(black);
    image->mpRef(QString());
    image->mpUnRef(QString());
}

TEST_F(X11Desktop, CursorFollowsXdotoolAndShapesChange)
{
    std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
    ASSERT_TRUE(run("xdotool", {"mousemove", "300", "200"}));
    int x = 0, y = 0, first = 0;
    ASSERT_TRUE(desktop->mfGetCursorPosition(&x, &y, &first));
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    EXPECT_NE(first, 0);
    ASSERT_TRUE(run("xdotool", {"mousemove", "1234", "777"}));
    ASSERT_TRUE(desktop->mfGetCursorPosition(&x, &y, &first));
    EXPECT_EQ(x, 1234);
    EXPECT_EQ(y, 777);

    ASSERT_TRUE(run("xsetroot", {"-cursor_name", "watch"}));
    int handle = first;
    for (int i = 0; i < 100 && handle == first; ++i) {
        run("xdotool", {"mousemove", std::to_string(1000 + i), "700"}); // the server shows the new shape on motion
        desktop->mfGetCursorPosition(&x, &y, &handle);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(handle, first);
    // The theme's watch may be animated: every frame is a shape of its own, so read the shape of
    // the handle just seen (a superseded frame is refused, and the caller asks again).
    EDSCursor cursor;
    bool filled = false;
    for (int i = 0; i < 50 && !filled; ++i)
        filled = desktop->mfGetCursorPosition(&x, &y, &handle) && handle != first && desktop->mfGetCursor(handle, &cursor);
    ASSERT_TRUE(filled);
    EXPECT_TRUE(cursor.mvVisible);
    EXPECT_EQ(cursor.mvHandle, handle);
    EXPECT_FALSE(cursor.mvAndMask.isNull());
    EXPECT_EQ(cursor.mvAndMask.format(), QImage::Format_RGB888);
    const QImage& shape = cursor.mvColorImage.isNull() ? cursor.mvXorImage : cursor.mvColorImage;
    ASSERT_FALSE(shape.isNull());
    EXPECT_EQ(shape.size(), cursor.mvAndMask.size());
    EXPECT_GE(cursor.mvHotSpotX, 0);
    EXPECT_LT(cursor.mvHotSpotX, shape.width());
    EXPECT_LT(cursor.mvHotSpotY, shape.height());
    // Some pixels are under the cursor, some are not.
    bool under = false, through = false;
    for (int yy = 0; yy < cursor.mvAndMask.height(); ++yy)
        for (int xx = 0; xx < cursor.mvAndMask.width(); ++xx)
            (cursor.mvAndMask.pixel(xx, yy) == qRgb(0, 0, 0) ? under : through) = true;
    EXPECT_TRUE(under);
    EXPECT_TRUE(through);
}

TEST_F(X11Desktop, MonitorsAndInputBlocking)
{
    const EDSDesktopConfiguration c = di::getDesktopConfiguration();
    ASSERT_GE(c.screens.size(), 1);
    EXPECT_EQ(di::getPrimaryScreenGeometry(), QRect(0, 0, 1920, 1080));
    // X11 names carry no display number: the primary screen's number is its 1-based position, and
    // the geometry entry takes the 0-based device index.
    EXPECT_EQ(di::getPrimaryScreenNumber(), 1);
    EXPECT_EQ(di::getScreenGeometry(di::getPrimaryScreenNumber() - 1), di::getPrimaryScreenGeometry());


    std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
    EXPECT_TRUE(desktop->mfIsOnInputDesktop());
    EXPECT_TRUE(desktop->mpBlockInput(true));
    EXPECT_TRUE(desktop->mpBlockInput(false));
}

// The cursor painted into a grabbed frame: outside its rectangle nothing changes; under its AND
// mask the pixels take the shape's colour.
TEST_F(X11Desktop, CursorDrawnIntoAGrabbedFrame)
{
    ASSERT_TRUE(run("xsetroot", {"-cursor_name", "left_ptr"}));
    ASSERT_TRUE(run("xdotool", {"mousemove", "200", "150"}));
    std::unique_ptr<EDSDesktop> desktop(static_cast<EDSDesktop*>(di::createDesktop().release()));
    EDSCursor cursor;
    int x = 0, y = 0, handle = 0;
    bool read = false;
    for (int i = 0; i < 50 && !read; ++i) {
        run("xdotool", {"mousemove", "200", std::to_string(150 + i % 2)});
        run("xdotool", {"mousemove", "200", "150"});
        read = desktop->mfGetCursorPosition(&x, &y, &handle) && handle != 0 && desktop->mfGetCursor(handle, &cursor);
    }
    ASSERT_TRUE(read);
    ASSERT_EQ(x, 200);
    const QRect whole(0, 0, 400, 300);
    EDSScreenGrabberImage before, frame;
    ASSERT_TRUE(desktop->mfGrabScreen(whole, false, &before, false));
    ASSERT_TRUE(desktop->mfGrabScreen(whole, false, &frame, false));
    ASSERT_TRUE(desktop->mfDrawCursor(&frame));

    const QImage& shape = cursor.mvColorImage.isNull() ? cursor.mvXorImage : cursor.mvColorImage;
    const QRect area(x - cursor.mvHotSpotX, y - cursor.mvHotSpotY, shape.width(), shape.height());
    int covered = 0;
    for (int py = 0; py < 300; ++py)
        for (int px = 0; px < 400; ++px) {
            const size_t at = static_cast<size_t>(py) * frame.bytesPerLine() + px * 4;
            uint32_t now = 0, was = 0;
            std::memcpy(&now, frame.data() + at, 4);
            std::memcpy(&was, before.data() + at, 4);
            if (!area.contains(px, py)) {
                ASSERT_EQ(now & 0xFFFFFF, was & 0xFFFFFF) << px << "," << py;
                continue;
            }
            const int cx = px - area.x(), cy = py - area.y();
            if (cursor.mvAndMask.pixel(cx, cy) == qRgb(0, 0, 0) && !cursor.mvColorImage.isNull()) {
                ASSERT_EQ(now & 0xFFFFFF, cursor.mvColorImage.pixel(cx, cy) & 0xFFFFFF) << cx << "," << cy;
                ++covered;
            }
        }
    if (!cursor.mvColorImage.isNull()) {
        EXPECT_GT(covered, 10);
    }
}

// Monitor power goes to DPMS; a server without it (Xvfb) refuses, and the routine says so.
TEST_F(X11Desktop, MonitorPowerThroughDpmsWhereTheServerHasIt)
{
    std::unique_ptr<EDSDesktop> desktop(static_cast<EDSDesktop*>(di::createDesktop().release()));
    const auto query = testsupport::runProcess("/usr/bin/xset", {"q"}, "", 10000);
    ASSERT_EQ(query.exitCode, 0);
    if (query.output.find("does not have the DPMS") != std::string::npos) {
        EXPECT_FALSE(desktop->mpSetMonitorPower(false));
        EXPECT_FALSE(desktop->mpSetMonitorPower(true));
        return;
    }
    ASSERT_TRUE(desktop->mpSetMonitorPower(false));
    EXPECT_NE(testsupport::runProcess("/usr/bin/xset", {"q"}, "", 10000).output.find("Monitor is Off"),
              std::string::npos);
    ASSERT_TRUE(desktop->mpSetMonitorPower(true));
    EXPECT_NE(testsupport::runProcess("/usr/bin/xset", {"q"}, "", 10000).output.find("DPMS is Disabled"),
              std::string::npos);
}
