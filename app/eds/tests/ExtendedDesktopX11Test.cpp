// The extended desktop on a private Xvfb (3840x1080, one RandR monitor of 1920x1080) with the simulated
// indirect-display driver installed: the driver's monitor joins right of the other, is captured, gets
// its resolution and grabs like x11grab; restoring takes it away again through an unplug.
#include "eds/Desktop.h"
#include "eds/DesktopConfiguration.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"

#include "content_source/DisplayHelper.h"

#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <testsupport/Xvfb.h>
#include <virtualdisplay/SimulatedIddCxDriver.h>

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <cstring>

namespace di = edscommon::desktopinterface;
using platform::virtualdisplay::SimulatedIddCxDriver;

namespace {

// Output is stored before the exit code is judged, so a caller can print what a failed program
// said. A second call with the same string replaces its content.
bool run(const std::string& program, const std::vector<std::string>& args, std::string* output = nullptr)
{
    const auto r = testsupport::runProcess(program, args, std::string(), 20000);
    if (output)
        *output = r.output;
    return r.exitCode == 0;
}

} // namespace

TEST(ExtendedDesktopX11, DriverMonitorIsPluggedCapturedGrabbedAndRemoved)
{
    // The screen is as wide as two monitors from the start, so a second 1920 wide monitor at
    // x=1920 ends at 3840 and fits without the screen growing.
    testsupport::Xvfb xvfb("3840x1080x24");
    if (!xvfb.isRunning())
        GTEST_SKIP() << "Xvfb did not start";
    xvfb.exportDisplay();
    testsupport::TempDir machine;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_DIRS", machine.path());
    // Xvfb resets when its last client leaves: this connection keeps the monitors alive.
    Display* keep = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(keep, nullptr);
    // Naming the output "screen" makes this monitor replace the automatic one of that output,
    // which leaves one monitor covering the left half.
    ASSERT_TRUE(run("xrandr", {"--setmonitor", "*MAIN", "1920/508x1080/286+0+0", "screen"}));

    auto driver = std::make_shared<SimulatedIddCxDriver>(SimulatedIddCxDriver::Options{true, {0x5a11, 0}, true});
    driver->install();
    // With default-constructed functions the request below takes the driver path, which the log
    // line expected after it confirms.
    di::setFunctions(di::Functions());
    content_source::helper::setDisplay(nullptr);
    // The wait function returns at once, so the delays requested through it cost the test no time.
    edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});
    testsupport::LogCapture::instance().clear();

    di::storeDesktopState();
    ASSERT_TRUE(di::requestExtendedDesktop({1, 0}));
    EXPECT_EQ(testsupport::LogCapture::instance().count("EDSDesktop: Native functions not supported, using driver if available."), 1);
    std::string monitors;
    ASSERT_TRUE(run("xrandr", {"--listmonitors"}, &monitors));
    EXPECT_NE(monitors.find("VIRTUAL-0 1920/508x1080/286+1920+0"), std::string::npos) << monitors;
    // Index 0 is the driver's side of the monitor that RandR lists as VIRTUAL-0.
    EXPECT_EQ(driver->pluggedIndexes(), (std::vector<uint32_t>{0}));

    const EDSDesktopConfiguration c = di::getDesktopConfiguration();
    ASSERT_EQ(c.screens.size(), 2);
    EXPECT_EQ(c.captureMode, 1);
    ASSERT_NE(c.capturedScreen, nullptr);
    EXPECT_EQ(c.capturedId, 2);
    EXPECT_TRUE(c.capturedScreen->virtualScreen);
    EXPECT_EQ(c.capturedScreen->deviceString, "Reflexia Virtual Graphics Adaptor");
    EXPECT_EQ(c.capturedScreen->position, EDSScreenPosition::Right);
    EXPECT_EQ(c.capturedScreen->geometry, QRect(1920, 0, 1920, 1080));
    EXPECT_EQ(c.capturedScreen->refreshRate, 60);
    EXPECT_EQ(testsupport::LogCapture::instance().count("Winner: 1920x1080"), 1);

    // A pattern window made on the primary screen and moved onto the virtual monitor.
    std::vector<char> bits(16 * 16 / 8);
    // One bit per pixel gives 32 bytes for 16x16. The formula yields 7, 60, 113 and so on, mixing
    // set and clear bits so that both colours appear.
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = char((i * 53 + 7) % 256);
    const int screen = DefaultScreen(keep);
    const Window root = DefaultRootWindow(keep);
    // Set bits become 0x10c030 and clear bits 0xa02050. The pixmap takes the default depth because
    // a background pixmap must match the depth of its window.
    const Pixmap pattern = XCreatePixmapFromBitmapData(keep, root, bits.data(), 16, 16, 0x10c030, 0xa02050,
                                                       unsigned(DefaultDepth(keep, screen)));
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixmap = pattern;
    const Window window = XCreateWindow(keep, root, 100, 100, 640, 360, 0, CopyFromParent, InputOutput, CopyFromParent,
                                        CWOverrideRedirect | CWBackPixmap, &attributes);
    XMapRaised(keep, window);
    XMoveWindow(keep, window, 1920 + 200, 100);
    // ffmpeg is a separate client, so the server must have handled the map and the move before it
    // grabs.
    XSync(keep, False);
    const QRect area(1920 + 200, 100, 640, 360);
    std::string reference;
    // The offset +2120,100 is the corner of the area above, 1920 + 200. Leaving the pointer out
    // and asking for bgr0 gives four bytes per pixel, comparable byte by byte.
    ASSERT_TRUE(run("ffmpeg", {"-v", "error", "-f", "x11grab", "-draw_mouse", "0", "-video_size", "640x360", "-i",
                               xvfb.display() + "+2120,100", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "bgr0", "-"},
                    &reference));
    std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
    auto* image = new EDSScreenGrabberImage;
    ASSERT_TRUE(desktop->mfGrabScreenRect(area, false, image));
    // The loop below indexes both buffers up to the reference's size, so a mismatch has to stop
    // the test here.
    ASSERT_EQ(reference.size(), image->byteSize());
    // Stays -1 while the grabs agree, otherwise holds the offset of the first differing byte. Each
    // fourth byte is padding and is not compared.
    long difference = -1;
    for (size_t i = 0; i < reference.size() && difference < 0; ++i)
        if (i % 4 != 3 && image->data()[i] != static_cast<uint8_t>(reference[i]))
            difference = long(i);
    EXPECT_EQ(difference, -1);
    int foreground = 0, background = 0; // the pattern is there, not an empty root
    // Bytes lie in the order blue, green, red, so 0x10c030 is found as 30 c0 10 and 0xa02050 as 50
    // 20 a0. Two equal but blank grabs would pass the comparison above and fail here.
    for (size_t i = 0; i + 2 < reference.size(); i += 4) {
        foreground += image->data()[i] == 0x30 && image->data()[i + 1] == 0xc0 && image->data()[i + 2] == 0x10;
        background += image->data()[i] == 0x50 && image->data()[i + 1] == 0x20 && image->data()[i + 2] == 0xa0;
    }
    EXPECT_GT(foreground, 0);
    EXPECT_GT(background, 0);
    // A new image starts with no references, so taking one and giving it back deletes it.
    image->mpRef(QString());
    image->mpUnRef(QString());
    desktop.reset();
    XDestroyWindow(keep, window);
    XFreePixmap(keep, pattern);
    XSync(keep, False);

    di::restoreDesktopState();
    ASSERT_TRUE(run("xrandr", {"--listmonitors"}, &monitors));
    EXPECT_NE(monitors.find("Monitors: 1"), std::string::npos) << monitors;
    // An empty monitor list alone would not show how the monitor went. The recorded requests must
    // also hold one with this code and four input bytes, the first being 0.
    bool unplugged = false;
    for (const auto& r : driver->requests())
        unplugged = unplugged || (r.code == 0x224086 && r.in.size() == 4 && r.in[0] == 0);
    EXPECT_TRUE(unplugged);
    EXPECT_TRUE(driver->pluggedIndexes().empty());

    // The display layer and the environment are process-wide, so they are put back for later
    // tests. The connection closes last, as the server would reset without a client.
    driver->uninstall();
    content_source::helper::setDisplay(nullptr);
    edscommon::desktopconfig::setEnvironment({});
    XCloseDisplay(keep);
}
