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
    ASSERT_TRUE(run("xrandr", {"--setmonitor", "*MAIN", "1920/508x1080/286+0+0", "screen"}));

    auto driver = std::make_shared<SimulatedIddCxDriver>(SimulatedIddCxDriver::Options{true, {0x5a11, 0}, true});
    driver->install();
    di::setFunctions(di::Functions());
    content_source::helper::setDisplay(nullptr);
    edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});
    testsupport::LogCapture::instance().clear();

    di::storeDesktopState();
    ASSERT_TRUE(di::requestExtendedDesktop({1, 0}));
    EXPECT_EQ(testsupport::LogCapture::instance().count("EDSDesktop: Native functions not supported, using driver if available."), 1);
    std::string monitors;
    ASSERT_TRUE(run("xrandr", {"--listmonitors"}, &monitors));
    EXPECT_NE(monitors.find("VIRTUAL-0 1920/508x1080/286+1920+0"), std::string::npos) << monitors;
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

    // A pattern over the root, grabbed in the virtual monitor's area.
    testsupport::TempDir tmp;
    std::string xbm = "#define p_width 16\n#define p_height 16\nstatic unsigned char p_bits[] = {\n";
    for (int i = 0; i < 32; ++i)
        xbm += std::to_string((i * 53 + 7) % 256) + (i < 31 ? ", " : "};\n");
    testsupport::writeFile(tmp.file("p.xbm"), xbm);
    ASSERT_TRUE(run("xsetroot", {"-bitmap", tmp.file("p.xbm"), "-fg", "#10c030", "-bg", "#a02050"}));
    const QRect area(1920 + 200, 100, 640, 360);
    std::string reference;
    ASSERT_TRUE(run("ffmpeg", {"-v", "error", "-f", "x11grab", "-draw_mouse", "0", "-video_size", "640x360", "-i",
                               xvfb.display() + "+2120,100", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "bgr0", "-"},
                    &reference));
    std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
    auto* image = new EDSScreenGrabberImage;
    ASSERT_TRUE(desktop->mfGrabScreenRect(area, false, image));
    ASSERT_EQ(reference.size(), image->byteSize());
    long difference = -1;
    for (size_t i = 0; i < reference.size() && difference < 0; ++i)
        if (i % 4 != 3 && image->data()[i] != static_cast<uint8_t>(reference[i]))
            difference = long(i);
    EXPECT_EQ(difference, -1);
    image->mpRef(QString());
    image->mpUnRef(QString());
    desktop.reset();

    di::restoreDesktopState();
    ASSERT_TRUE(run("xrandr", {"--listmonitors"}, &monitors));
    EXPECT_NE(monitors.find("Monitors: 1"), std::string::npos) << monitors;
    bool unplugged = false;
    for (const auto& r : driver->requests())
        unplugged = unplugged || (r.code == 0x224086 && r.in.size() == 4 && r.in[0] == 0);
    EXPECT_TRUE(unplugged);
    EXPECT_TRUE(driver->pluggedIndexes().empty());

    driver->uninstall();
    content_source::helper::setDisplay(nullptr);
    edscommon::desktopconfig::setEnvironment({});
    XCloseDisplay(keep);
}
