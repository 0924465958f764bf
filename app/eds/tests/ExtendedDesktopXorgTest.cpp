// The extended desktop on a real X server that can grow (Xorg with the dummy video driver, 1920x1080,
// room up to 3840x2160) through the X server's own virtual display driver as start-up installs it:
// the screen grows and a second monitor joins right of the first; the desktop layer captures exactly
// that monitor; restoring brings its windows back, removes it and gives the screen its size again,
// leaving the windows elsewhere where they were. What a killed client left behind is undone by the
// next start unless its owner still runs. On Xvfb, which cannot grow, no driver and one sentence.
#include "DesktopOnDisplay.h"

#include "eds/Desktop.h"
#include "eds/EDSScreenGrabberImage.h"
#include "eds/VirtualDisplaySetup.h"

#include <display/display.h>

#include <testsupport/LogCapture.h>
#include <testsupport/Openbox.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <testsupport/WaitUntil.h>
#include <testsupport/XorgDummy.h>
#include <testsupport/Xvfb.h>
#include <edswindowsdriver/ExtendedDesktopDriverInterface.h>
#include <virtualdisplay/PlatformDriver.h>
#include <virtualdisplay/RandrIddCxDriver.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace di = edscommon::desktopinterface;
namespace vd = platform::virtualdisplay;

namespace {

std::string run(const std::string& program, const std::vector<std::string>& args)
{
    const auto r = testsupport::runProcess(program, args, std::string(), 20000);
    EXPECT_EQ(r.exitCode, 0) << program << ": " << r.output << r.error;
    return r.output;
}

QSize rootSize(Display* dpy)
{
    Window root = None;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &w, &h, &border, &depth);
    return QSize(int(w), int(h));
}

int monitorCount(Display* dpy)
{
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(dpy, DefaultRootWindow(dpy), False, &count);
    if (list)
        XRRFreeMonitors(list);
    return count;
}

QPoint position(Display* dpy, Window w)
{
    int x = 0, y = 0;
    Window child = None;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return QPoint(x, y);
}

bool hasRootProperty(Display* dpy, const char* name)
{
    const Atom atom = XInternAtom(dpy, name, True);
    if (atom == None)
        return false;
    int count = 0;
    Atom* list = XListProperties(dpy, DefaultRootWindow(dpy), &count);
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || list[i] == atom;
    if (list)
        XFree(list);
    return found;
}

// A plain top-level window of one colour (no window manager: it stays where it is put).
Window solidWindow(Display* dpy, int x, int y, int width, int height, unsigned long rgb)
{
    XSetWindowAttributes a{};
    a.background_pixel = rgb;
    const Window w = XCreateWindow(dpy, DefaultRootWindow(dpy), x, y, unsigned(width), unsigned(height), 0,
                                   CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &a);
    XMapRaised(dpy, w);
    XSync(dpy, False);
    return w;
}

// Pixels of that colour in a grab of `area` (BGRA), through the desktop layer's own grabber.
int pixelsOf(const QRect& area, unsigned long rgb)
{
    std::unique_ptr<edscommon::Desktop> desktop = di::createDesktop();
    auto* image = new EDSScreenGrabberImage;
    int count = -1;
    if (desktop->mfGrabScreenRect(area, false, image)) {
        count = 0;
        const uint8_t* p = image->data();
        for (size_t i = 0; i + 3 < image->byteSize(); i += 4)
            count += p[i] == (rgb & 0xff) && p[i + 1] == ((rgb >> 8) & 0xff) && p[i + 2] == ((rgb >> 16) & 0xff);
    }
    image->mpRef(QString());
    image->mpUnRef(QString());
    return count;
}

struct XorgTest : ::testing::Test {
    void SetUp() override
    {
        const std::string missing = testsupport::XorgDummy::missing();
        if (!missing.empty())
            GTEST_SKIP() << "needs " << missing;
        xorg = std::make_unique<testsupport::XorgDummy>();
        ASSERT_TRUE(xorg->isRunning()) << xorg->log();
        desktop = std::make_unique<edstest::DesktopOnDisplay>(xorg->display());
        desktop->env.set("XDG_CONFIG_DIRS", machine.path());
        dpy = XOpenDisplay(xorg->display().c_str());
        ASSERT_NE(dpy, nullptr);
        testsupport::LogCapture::instance().clear();
    }
    void TearDown() override
    {
        edscommon::virtualdisplaysetup::uninstall();
        desktop.reset();
        if (dpy)
            XCloseDisplay(dpy);
    }

    testsupport::TempDir machine;
    std::unique_ptr<testsupport::XorgDummy> xorg;
    std::unique_ptr<edstest::DesktopOnDisplay> desktop;
    Display* dpy = nullptr;
};

TEST_F(XorgTest, ExtendGrowsTheScreenCapturesTheNewMonitorAndRestoringUndoesIt)
{
    edscommon::virtualdisplaysetup::install();
    ASSERT_TRUE(edscommon::virtualdisplaysetup::installed()) << edscommon::virtualdisplaysetup::unavailableReason().toStdString();
    EXPECT_EQ(testsupport::LogCapture::instance().count(
                  "Virtual display driver: X11 RandR installed (RandR 1.5, the screen can grow from 1920x1080"),
              1);
    const unsigned long red = 0xd02020, green = 0x20c040;
    const Window onFirst = solidWindow(dpy, 100, 100, 400, 300, red);
    const Window mover = solidWindow(dpy, 300, 500, 500, 400, green);

    EXPECT_TRUE(di::getDesktopConfiguration().extendedDesktopSupport);
    di::storeDesktopState();
    ASSERT_TRUE(di::requestExtendedDesktop({1, 0}));
    EXPECT_EQ(rootSize(dpy), QSize(3840, 1080));
    EXPECT_NE(run("xrandr", {"--listmonitors"}).find("VIRTUAL-0 1920/508x1080/286+1920+0"), std::string::npos);
    EXPECT_EQ(monitorCount(dpy), 2);
    EXPECT_TRUE(hasRootProperty(dpy, "VIRTUAL_MONITORS_RESTORE"));

    const EDSDesktopConfiguration c = di::getDesktopConfiguration();
    ASSERT_EQ(c.screens.size(), 2);
    ASSERT_NE(c.capturedScreen, nullptr);
    EXPECT_EQ(c.captureMode, 1);
    EXPECT_TRUE(c.capturedScreen->virtualScreen);
    EXPECT_EQ(c.capturedScreen->deviceString, "Reflexia Virtual Graphics Adaptor");
    EXPECT_EQ(c.capturedScreen->geometry, QRect(1920, 0, 1920, 1080));

    // Dragged onto the new monitor, the green window shows there; the red one, left on the first
    // monitor, does not.
    run("xdotool", {"windowmove", std::to_string(mover), "2120", "100"});
    ASSERT_TRUE(testsupport::waitUntil([&] { return position(dpy, mover) == QPoint(2120, 100); }, std::chrono::seconds(10)));
    EXPECT_EQ(pixelsOf(c.capturedScreen->geometry, green), 500 * 400);
    EXPECT_EQ(pixelsOf(c.capturedScreen->geometry, red), 0);
    EXPECT_EQ(pixelsOf(QRect(0, 0, 1920, 1080), red), 400 * 300);

    // A smaller resolution for the room: the screen's edge follows the monitor, the first monitor's
    // height stays.
    ASSERT_EQ(content_source::helper::displayLayer()->setResolution("VIRTUAL-0", 1280, 720), 0);
    EXPECT_EQ(rootSize(dpy), QSize(3200, 1080));
    const std::string resized = run("xrandr", {"--listmonitors"});
    EXPECT_NE(resized.find("VIRTUAL-0 1280/"), std::string::npos) << resized;

    di::restoreDesktopState();
    EXPECT_EQ(rootSize(dpy), QSize(1920, 1080));
    EXPECT_EQ(monitorCount(dpy), 1);
    EXPECT_FALSE(hasRootProperty(dpy, "VIRTUAL_MONITORS_RESTORE"));
    EXPECT_FALSE(hasRootProperty(dpy, "VIRTUAL_MONITOR_MODES_VIRTUAL-0"));
    EXPECT_EQ(position(dpy, mover), QPoint(200, 100)); // back, at the same place on the first monitor
    EXPECT_EQ(position(dpy, onFirst), QPoint(100, 100));
    EXPECT_EQ(testsupport::LogCapture::instance().count("Virtual display: VIRTUAL-0 added at 1920,0 (1920x1080)"), 1);
    EXPECT_EQ(testsupport::LogCapture::instance().count("Virtual display: VIRTUAL-0 removed"), 1);

    // A second extension after the first is the same again.
    ASSERT_TRUE(di::requestExtendedDesktop({1, 0}));
    EXPECT_EQ(rootSize(dpy), QSize(3840, 1080));
    di::restoreDesktopState();
    EXPECT_EQ(rootSize(dpy), QSize(1920, 1080));
    EXPECT_EQ(monitorCount(dpy), 1);
}

// The decorations openbox (a reparenting window manager) draws round a window: left, right, top,
// bottom; empty until it framed the window.
std::vector<long> frameExtents(Display* dpy, Window w)
{
    std::vector<long> out;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_FRAME_EXTENTS", False), 0, 4, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success
        && data && format == 32 && items == 4)
        out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + 4);
    if (data)
        XFree(data);
    return out;
}

// Under openbox a window is moved by its frame: a window brought back from the unplugged monitor
// keeps its client area at the same place on the first monitor (not shifted by its title bar and
// border), and one in the monitor's bottom right corner comes back with its whole frame on screen.
TEST_F(XorgTest, UnderAReparentingWindowManagerWindowsComeBackWithTheirFrames)
{
    testsupport::Openbox openbox(dpy);
    if (!openbox.error().empty())
        GTEST_SKIP() << openbox.error();
    edscommon::virtualdisplaysetup::install();
    ASSERT_TRUE(edscommon::virtualdisplaysetup::installed());
    di::storeDesktopState();
    ASSERT_TRUE(di::requestExtendedDesktop({1, 0}));
    ASSERT_EQ(rootSize(dpy), QSize(3840, 1080));

    struct Case {
        const char* name;
        Window window;
        std::vector<long> e; // left, right, top, bottom
        QPoint onVirtual, back; // the client area's corner
    };
    std::vector<Case> cases = {{"inside", solidWindow(dpy, 0, 0, 500, 400, 0x2040c0), {}, {}, {}},
                               {"bottom right corner", solidWindow(dpy, 0, 0, 500, 400, 0xc04020), {}, {}, {}}};
    for (Case& k : cases) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return (k.e = frameExtents(dpy, k.window)).size() == 4; },
                                           std::chrono::seconds(10)))
            << k.name << ": openbox never framed the window";
        ASSERT_GT(k.e[2], 0) << "no title bar";
    }
    cases[0].onVirtual = QPoint(2120, 100);
    cases[0].back = QPoint(200, 100);
    const std::vector<long>& e = cases[1].e;
    cases[1].onVirtual = QPoint(int(3840 - e[1] - 500), int(1080 - e[3] - 400));
    cases[1].back = QPoint(int(1920 - e[1] - 500), int(1080 - e[3] - 400));
    for (const Case& k : cases) {
        // A move names the frame's corner (the default gravity).
        XMoveWindow(dpy, k.window, int(k.onVirtual.x() - k.e[0]), int(k.onVirtual.y() - k.e[2]));
        XSync(dpy, False);
        ASSERT_TRUE(testsupport::waitUntil([&] { return position(dpy, k.window) == k.onVirtual; }, std::chrono::seconds(10)))
            << k.name << ": at " << position(dpy, k.window).x() << "," << position(dpy, k.window).y();
    }

    di::restoreDesktopState();
    EXPECT_EQ(rootSize(dpy), QSize(1920, 1080));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        testsupport::waitUntil([&] { return position(dpy, k.window) == k.back; }, std::chrono::seconds(10));
        EXPECT_EQ(position(dpy, k.window), k.back);
    }
}

TEST_F(XorgTest, StartUndoesWhatAKilledClientLeftUnlessItsOwnerRuns)
{
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::string self;
    {
        std::ifstream in("/proc/self/comm");
        std::getline(in, self);
    }
    struct Case {
        const char* name;
        std::string owner;
        bool undone;
    } cases[] = {
        {"owner gone", "pid=" + std::to_string(gone) + " host=" + host + " program=lumaportal", true},
        {"owner on another host", "pid=" + std::to_string(getpid()) + " host=elsewhere program=" + self, true},
        {"owner runs", "pid=" + std::to_string(getpid()) + " host=" + std::string(host) + " program=" + self, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // What a client killed while extended leaves: the grown screen, its monitor with its modes, a
        // window the user dragged there, and the mark.
        run("xrandr", {"--fb", "3840x1080"});
        run("xrandr", {"--setmonitor", "VIRTUAL-0", "1920/508x1080/286+1920+0", "none"});
        run("xprop", {"-root", "-f", "VIRTUAL_MONITOR_MODES_VIRTUAL-0", "32c", "-set",
                      "VIRTUAL_MONITOR_MODES_VIRTUAL-0", "1920,1080"});
        run("xprop", {"-root", "-f", "VIRTUAL_MONITORS_RESTORE", "8s", "-set", "VIRTUAL_MONITORS_RESTORE",
                      "width=1920 height=1080 mmwidth=508 mmheight=286 " + k.owner});
        const Window left = solidWindow(dpy, 2500, 300, 300, 200, 0x3050f0);
        const Window stays = solidWindow(dpy, 50, 60, 200, 100, 0xf0f0f0);
        ASSERT_EQ(rootSize(dpy), QSize(3840, 1080));

        const vd::PlatformDriverStatus status = vd::installPlatformDriver(nullptr);
        EXPECT_TRUE(status.installed) << status.detail;
        EXPECT_EQ(status.recovered.empty(), !k.undone) << status.recovered;
        if (k.undone) {
            EXPECT_NE(status.recovered.find("removed VIRTUAL-0, screen 1920x1080"), std::string::npos) << status.recovered;
            EXPECT_EQ(rootSize(dpy), QSize(1920, 1080));
            EXPECT_EQ(monitorCount(dpy), 1);
            EXPECT_FALSE(hasRootProperty(dpy, "VIRTUAL_MONITORS_RESTORE"));
            EXPECT_EQ(position(dpy, left), QPoint(580, 300));
        } else {
            EXPECT_EQ(rootSize(dpy), QSize(3840, 1080));
            EXPECT_EQ(monitorCount(dpy), 2);
            EXPECT_EQ(position(dpy, left), QPoint(2500, 300));
            run("xrandr", {"--delmonitor", "VIRTUAL-0"});
            run("xprop", {"-root", "-remove", "VIRTUAL_MONITORS_RESTORE"});
            run("xprop", {"-root", "-remove", "VIRTUAL_MONITOR_MODES_VIRTUAL-0"});
            run("xrandr", {"--fb", "1920x1080"});
        }
        EXPECT_EQ(position(dpy, stays), QPoint(50, 60));
        vd::uninstallPlatformDriver();
        XDestroyWindow(dpy, left);
        XDestroyWindow(dpy, stays);
        XSync(dpy, False);
    }
}

TEST(ExtendedDesktopOnXvfb, NoDriverAndOneSentence)
{
    testsupport::Xvfb xvfb("1920x1080x24");
    if (!xvfb.isRunning())
        GTEST_SKIP() << "Xvfb did not start";
    edstest::DesktopOnDisplay desktop(xvfb.display());
    testsupport::TempDir machine;
    desktop.env.set("XDG_CONFIG_DIRS", machine.path());
    Display* keep = XOpenDisplay(xvfb.display().c_str());
    ASSERT_NE(keep, nullptr);
    testsupport::LogCapture::instance().clear();

    edscommon::virtualdisplaysetup::install();
    EXPECT_FALSE(edscommon::virtualdisplaysetup::installed());
    EXPECT_EQ(edscommon::virtualdisplaysetup::unavailableReason(),
              "the X server cannot make its screen larger than 1920x1080");
    EXPECT_EQ(edscommon::virtualdisplaysetup::unavailableSentence(),
              "The extended desktop is not available: this display cannot be made larger for a second screen.");
    EXPECT_EQ(testsupport::LogCapture::instance().count(
                  "Virtual display driver: none (the X server cannot make its screen larger than 1920x1080)"),
              1);
    EXPECT_FALSE(di::getDesktopConfiguration().extendedDesktopSupport);
    // The Windows drivers the virtual display stands in for are not looked for: no failed driver in
    // the log, one line naming the Linux choice.
    EXPECT_FALSE(di::getDesktopConfiguration().extendedDesktopSupport);
    for (const char* windowsDriver : {"IDDCx - Failed", "CreateFile failed", "WDDM - Initialization"})
        EXPECT_EQ(testsupport::LogCapture::instance().count(windowsDriver), 0) << windowsDriver;
    EXPECT_EQ(testsupport::LogCapture::instance().count(
                  "EDSDesktop - Ext Desktop Driver: none, the virtual display of Linux stands in for the IDDCx and "
                  "WDDM drivers and this desktop has none (the X server cannot make its screen larger than 1920x1080)"),
              1);
    EXPECT_FALSE(di::requestExtendedDesktop({1, 0}));
    EXPECT_EQ(rootSize(keep), QSize(1920, 1080));
    EXPECT_EQ(monitorCount(keep), 1);

    // Were the X server's driver there all the same, its plug is refused with the reason, and nothing
    // is left behind: no monitor, no mark, the screen as it was.
    std::vector<std::string> lines;
    auto forced = std::make_shared<vd::RandrIddCxDriver>([&](const std::string& line) { lines.push_back(line); });
    forced->install();
    {
        ExtendedDesktopDriverIDDCx wrapper;
        ASSERT_TRUE(wrapper.loadDriver());
        EXPECT_FALSE(wrapper.createExtendedDesktop({1920, 1080}, {{1920, 1080}}));
        wrapper.removeExtendedDesktop();
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Virtual display: VIRTUAL-0 not added: the X server cannot make its screen larger than "
                        "1920x1080 (3840x1080 needed)");
    EXPECT_EQ(monitorCount(keep), 1);
    EXPECT_EQ(rootSize(keep), QSize(1920, 1080));
    EXPECT_FALSE(hasRootProperty(keep, "VIRTUAL_MONITORS_RESTORE"));
    forced->uninstall();

    // A Wayland session gets no driver either, and its own sentence; GNOME's only where its screen cast
    // answers on the session bus (none here).
    desktop.env.set("WAYLAND_DISPLAY", "wayland-0");
    struct Desktop {
        const char* name;
        const char* reason;
    } desktops[] = {
        {"sway", "this Wayland desktop offers the client no virtual monitor"},
        {"KDE", "this Wayland desktop offers the client no virtual monitor"},
        {"ubuntu:GNOME", "GNOME's screen cast does not answer on the session bus"},
    };
    for (const Desktop& d : desktops) {
        SCOPED_TRACE(d.name);
        desktop.env.set("XDG_CURRENT_DESKTOP", d.name);
        edscommon::virtualdisplaysetup::install();
        EXPECT_FALSE(edscommon::virtualdisplaysetup::installed());
        EXPECT_EQ(edscommon::virtualdisplaysetup::unavailableReason(), d.reason);
        EXPECT_EQ(edscommon::virtualdisplaysetup::unavailableSentence(),
                  "The extended desktop is not available on this Wayland desktop.");
    }

    edscommon::virtualdisplaysetup::uninstall();
    XCloseDisplay(keep);
}

} // namespace
