// The extended desktop on GNOME's Wayland desktop as the capture engine reads it, inside the private
// Wayland desktop of tests/support/wayland/rig.sh (XWayland, its PipeWire). The engine's screen is
// make_screen's: on a Wayland session the desktop's screen cast, here a stand-in portal on a private
// bus handing over a red picture of the laptop's screen. The virtual monitor is plugged through the
// start-up's GNOME driver against a stand-in of the compositor's screen cast on the session bus,
// whose stream is a green node the test makes. A grab of the monitor's place, as the display layer
// lists it, is that monitor's green picture; a place that is neither the cast's picture nor a
// virtual monitor is refused, never the laptop's picture squeezed into it.
#include <content_source/DisplayHelper.h>
#include <edswindowsdriver/ExtendedDesktopDriverInterface.h>
#include <eds/VirtualDisplaySetup.h>
#include <screen/screen.h>
#include <screencast/ScreenCast.h>
#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/PipeWireProducer.h>
#include <testsupport/Process.h>
#include <testsupport/StandInScreenCast.h>
#include <testsupport/TempDir.h>
#include <virtualdisplay/MutterIddCxDriver.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QProcess>
#include <QRect>

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kLaptop = 0xd01010, kVirtual = 0x20c040; // as 0xRRGGBB
constexpr int kWidth = 640, kHeight = 360;                    // the virtual monitor

// The compositor's screen cast (platform/virtualdisplay/tests/mutter_screencast.py on
// python3-dbusmock) on the rig's session bus, naming `node` as each virtual monitor's stream.
struct CompositorStandIn {
    explicit CompositorStandIn(uint32_t node)
    {
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("-t"),
                       QString::fromStdString(testsupport::sourceDir() + "/platform/virtualdisplay/tests/mutter_screencast.py"),
                       QStringLiteral("-l"), QString::fromStdString(dir.file("calls.log")), QStringLiteral("-p"),
                       QStringLiteral("{\"node\": %1}").arg(node)});
    }
    ~CompositorStandIn()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }
    testsupport::TempDir dir;
    QProcess process;
};

uint32_t colourAt(const std::vector<uint8_t>& pixels, const QRect& rect, int x, int y)
{
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * rect.width() + x) * 4;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

} // namespace

TEST(ExtendedDesktopWaylandCapture, EnginesScreenServesTheVirtualMonitorFromItsOwnStream)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) << "runs inside tests/support/wayland/rig.sh";
    if (testsupport::runProcess("/usr/bin/python3", {"-c", "import dbusmock"}, "", 10000).exitCode != 0)
        GTEST_SKIP() << "needs python3-dbusmock";
    testsupport::LogCapture::instance().clear();

    // The laptop's screen, as the desktop's portal hands it over.
    testsupport::StandInScreenCast portal;
    QString error;
    ASSERT_TRUE(portal.startProducer(QStringLiteral("luma-test-laptop"), 0xff000000 | kLaptop, 1280, 720, &error))
        << error.toStdString();
    ASSERT_TRUE(portal.startPortal(QStringLiteral("1280x720"), {}, &error)) << error.toStdString();
    using platform::screencast::CastChoice;
    using platform::screencast::ScreenCast;
    ScreenCast::setBusAddress(portal.busAddress());
    static QString token;
    ScreenCast::setChoiceStore({[] { return CastChoice{QStringLiteral("screen"), {}, token}; },
                                [](const CastChoice& c) { token = c.token; }});

    // The virtual monitor's stream, and the compositor that names it.
    testsupport::PipeWireProducer monitorStream;
    ASSERT_TRUE(monitorStream.start(QStringLiteral("luma-test-virtual-monitor"), 0xff000000 | kVirtual, kWidth, kHeight,
                                    testsupport::PipeWireProducer::Memory::SharedMemory, &error))
        << error.toStdString();
    CompositorStandIn compositor(monitorStream.node());
    using platform::virtualdisplay::MutterIddCxDriver;
    ASSERT_TRUE(testsupport::spinUntil([] { return MutterIddCxDriver::available(QDBusConnection::sessionBus()); }, 20000))
        << compositor.process.readAllStandardError().toStdString();

    // Start-up's driver, as on GNOME's desktop, plugged as the extended desktop plugs it.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    namespace setup = edscommon::virtualdisplaysetup;
    setup::install();
    ASSERT_TRUE(setup::installed()) << setup::unavailableReason().toStdString();
    ExtendedDesktopDriverIDDCx wrapper;
    ASSERT_TRUE(wrapper.loadDriver());
    ASSERT_TRUE(wrapper.createExtendedDesktop({kWidth, kHeight}, {{kWidth, kHeight}}));

    // Where the display layer lists it: what the engine measures and grabs.
    QRect monitor;
    for (const auto& [id, desktop] : content_source::helper::getDesktopList()) {
        if (!desktop.virtualDisplay)
            continue;
        monitor = QRect(desktop.x, desktop.y, desktop.width, desktop.height);
        int32_t w = 0, h = 0, bpp = 0, x = 0, y = 0, number = 0;
        ASSERT_TRUE(content_source::helper::getScreenMode(static_cast<int32_t>(id), w, h, bpp, x, y, number));
        EXPECT_EQ(QRect(x, y, w, h), monitor);
    }
    ASSERT_EQ(monitor, QRect(1280, 0, kWidth, kHeight)) << "right of XWayland's one output";

    ASSERT_TRUE(platform::screen::capturesThroughPortal()) << "the rig's session is a Wayland one";
    const std::unique_ptr<platform::screen::Screen> screen = platform::screen::make_screen();
    struct Case {
        const char* name;
        QRect rect;
        bool grabbed;
        uint32_t colour;
    } cases[] = {
        {"the virtual monitor", monitor, true, kVirtual},
        {"a strip of it (the engine's sampled row)", QRect(1280 + 100, 200, 300, 1), true, kVirtual},
        {"the laptop's screen", QRect(0, 0, 1280, 720), true, kLaptop},
        {"below the virtual monitor, beside the laptop's screen", QRect(1280, kHeight + 10, 200, 100), false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<uint8_t> pixels(static_cast<size_t>(k.rect.width()) * k.rect.height() * 4);
        // The first picture of each stream is on its way.
        bool grabbed = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(grabbed = screen->grab(k.rect, pixels.data())) && k.grabbed
               && std::chrono::steady_clock::now() < deadline)
            ASSERT_EQ(screen->captureLoss(), platform::screen::CaptureLoss::NotLost);
        ASSERT_EQ(grabbed, k.grabbed);
        if (!k.grabbed)
            continue;
        for (const auto& [x, y] : {std::pair{0, 0}, {k.rect.width() / 2, k.rect.height() / 2},
                                   {k.rect.width() - 1, k.rect.height() - 1}})
            EXPECT_EQ(colourAt(pixels, k.rect, x, y), k.colour) << std::hex << x << "," << y;
    }
    // The refusal is said once, however often the engine asks.
    std::vector<uint8_t> strip(200 * 4);
    EXPECT_FALSE(screen->grab(QRect(1280, 700, 200, 1), strip.data()));
    EXPECT_EQ(testsupport::LogCapture::instance().count("[PortalScreen] 1280,370 200x100 is neither the desktop's "
                                                        "screen cast (1280x720) nor a virtual monitor: not captured"),
              1);

    // Unplugged: its place is no monitor's any more.
    wrapper.removeExtendedDesktop();
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    EXPECT_FALSE(screen->grab(monitor, pixels.data()));
    EXPECT_TRUE(screen->grab(QRect(0, 0, 1280, 720), std::vector<uint8_t>(1280 * 720 * 4).data()));
    setup::uninstall();
}
