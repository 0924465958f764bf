// The extended desktop on GNOME's Wayland desktop, against a stand-in of the compositor's screen cast
// (platform/virtualdisplay/tests/mutter_screencast.py on python3-dbusmock) on a private bus: the
// IddCx wrapper plugs through the service API into the GNOME driver, which records a virtual monitor
// with the cursor drawn in and hands its PipeWire node and the plugged size to the capture side;
// removing the extended desktop stops the session. A compositor that refuses or names no stream
// leaves no monitor and says why. With a real PipeWire node standing in for the compositor's
// stream, the monitor's pictures arrive through the desktop's PipeWire reader. A monitor whose
// picture the desktop cannot read is refused and unplugged.
#include "PrivateBus.h"

#include <connection/ExtendedDesktopToggle.h>
#include <eds/DesktopConfiguration.h>
#include <eds/DesktopInterface.h>
#include <eds/EDSDesktop.h>
#include <eds/EDSDesktopConfiguration.h>
#include <eds/EDSScreenGrabberImage.h>
#include <eds/VirtualMonitorStreams.h>
#include <screen/FakeScreen.h>

#include <content_source/DisplayHelper.h>
#include <display/AnnouncedMonitors.h>
#include <display/FakeDisplay.h>
#include <edswindowsdriver/ExtendedDesktopDriverInterface.h>
#include <testsupport/PrivateSoundServer.h>
#include <testsupport/PipeWireNodes.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <virtualdisplay/MutterIddCxDriver.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

#include <chrono>
#include <iostream>
#include <thread>

#include <gtest/gtest.h>

namespace vd = platform::virtualdisplay;

namespace {

struct Sink : vd::VirtualStreamSink {
    std::vector<vd::VirtualStream> added, removed;
    bool streamAdded(const vd::VirtualStream& s, std::string*) override
    {
        added.push_back(s);
        return true;
    }
    void streamRemoved(const vd::VirtualStream& s) override { removed.push_back(s); }
};

// The stand-in on the bus, its calls logged to a file.
struct ScreenCastStandIn {
    ScreenCastStandIn(const QString& busAddress, const QString& parameters)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("-t"),
                       QString::fromStdString(testsupport::sourceDir() + "/platform/virtualdisplay/tests/mutter_screencast.py"),
                       QStringLiteral("-l"), QString::fromStdString(dir.file("calls.log")), QStringLiteral("-p"),
                       parameters});
    }
    ~ScreenCastStandIn()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }
    std::string calls() const { return testsupport::readFile(dir.file("calls.log")); }
    testsupport::TempDir dir;
    QProcess process;
};

// The GNOME driver on `bus` feeding the desktop's PipeWire reader, its log lines kept; installed
// for the object's life.
struct GnomeDriver {
    explicit GnomeDriver(QDBusConnection bus)
        : driver(std::make_shared<vd::MutterIddCxDriver>(
              bus, streams, [this](const std::string& line) { lines.push_back(line); }, 30000))
    {
        driver->install();
    }
    ~GnomeDriver() { driver->uninstall(); }
    std::shared_ptr<edscommon::VirtualMonitorStreams> streams = std::make_shared<edscommon::VirtualMonitorStreams>();
    std::vector<std::string> lines;
    std::shared_ptr<vd::MutterIddCxDriver> driver;
};

// What the stand-in needs that this machine lacks (empty: nothing).
std::string standInMissing()
{
    if (testsupport::findProgram("dbus-daemon").empty()
        || testsupport::runProcess("/usr/bin/python3", {"-c", "import dbusmock"}, "", 10000).exitCode != 0)
        return "needs dbus-daemon and python3-dbusmock";
    return std::string();
}

// A solid #20c040 picture of kWidth x kHeight as a node on a PipeWire of the test's own: what the
// compositor would stream of a virtual monitor.
struct PictureProducer {
    static constexpr int kWidth = 640, kHeight = 360;
    PictureProducer()
    {
        skipped = standInMissing(); // the screen cast's stand-in names the node
        const std::string missing = testsupport::missingSoundServerPrograms(testsupport::SoundServerKind::PipeWire);
        if (!skipped.empty())
            return;
        if (!missing.empty() || testsupport::findProgram("gst-launch-1.0").empty() || testsupport::findProgram("pw-dump").empty())
            skipped = "needs PipeWire, pw-dump and gst-launch-1.0 (missing: " + missing + ")";
    }
    bool start()
    {
        pipewire = std::make_unique<testsupport::PrivateSoundServer>(std::string(), testsupport::SoundServerKind::PipeWire);
        if (!pipewire->isRunning()) {
            failure = pipewire->failure();
            return false;
        }
        qputenv("PIPEWIRE_RUNTIME_DIR", QByteArray::fromStdString(pipewire->folder().path()));
        qunsetenv("PIPEWIRE_REMOTE");
        process.start(QStringLiteral("gst-launch-1.0"),
                      {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=solid-color"),
                       QStringLiteral("foreground-color=0xff20c040"), QStringLiteral("!"),
                       QStringLiteral("video/x-raw,format=BGRx,width=%1,height=%2,framerate=10/1").arg(kWidth).arg(kHeight),
                       QStringLiteral("!"), QStringLiteral("pipewiresink"), QStringLiteral("mode=provide"),
                       QStringLiteral("stream-properties=props,node.name=luma-test-virtual-monitor")});
        if (!process.waitForStarted(20000)) {
            failure = "gst-launch-1.0 did not start";
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((node = testsupport::pipeWireNodeNamed(QStringLiteral("luma-test-virtual-monitor"))) == 0
               && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (node == 0)
            failure = "the producer's node never showed: " + process.readAllStandardError().toStdString();
        return node != 0;
    }
    ~PictureProducer()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(10000))
            process.kill();
        process.waitForFinished(3000);
    }
    std::string skipped, failure;
    std::unique_ptr<testsupport::PrivateSoundServer> pipewire;
    QProcess process;
    uint32_t node = 0;
};

} // namespace

TEST(ExtendedDesktopGnome, VirtualMonitorStreamsToTheCaptureSideAndEndsWithTheSession)
{
    if (!standInMissing().empty())
        GTEST_SKIP() << standInMissing();
    struct Case {
        const char* name;
        QString parameters;
        int timeoutMs; // long where the stand-in answers (a busy machine), short where it never does
        bool plugged;
        std::string logged;
    } cases[] = {
        {"records", QStringLiteral("{}"), 30000, true,
         "Virtual display: VIRTUAL-0 recorded by the compositor as PipeWire node 41 (2560x1440)"},
        {"refuses", QStringLiteral("{\"refuse-virtual\": true}"), 30000, false,
         "Virtual display: VIRTUAL-0 not added: the screen cast recorded no virtual monitor (virtual monitors are off)"},
        {"names no stream", QStringLiteral("{\"silent\": true}"), 1500, false,
         "Virtual display: VIRTUAL-0 not added: the screen cast named no PipeWire stream within 1500 ms"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        powertest::PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty());
        ScreenCastStandIn standIn(bus.address(), k.parameters);
        QDBusConnection connection = bus.connection();
        ASSERT_TRUE(powertest::pumpUntil([&] { return vd::MutterIddCxDriver::available(connection); }, 20000))
            << standIn.process.readAllStandardError().toStdString();
        auto sink = std::make_shared<Sink>();
        std::vector<std::string> lines;
        auto driver = std::make_shared<vd::MutterIddCxDriver>(
            connection, sink, [&](const std::string& line) { lines.push_back(line); }, k.timeoutMs);
        driver->install();

        ExtendedDesktopDriverIDDCx wrapper;
        ASSERT_TRUE(wrapper.loadDriver());
        EXPECT_EQ(wrapper.createExtendedDesktop({2560, 1440}, {{1920, 1080}}), k.plugged);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), k.logged), 1) << (lines.empty() ? "" : lines.back());
        const std::string calls = standIn.calls();
        EXPECT_NE(calls.find("RecordVirtual {\"cursor-mode\": 1}"), std::string::npos) << calls;
        if (k.plugged) {
            ASSERT_EQ(sink->added.size(), 1u);
            EXPECT_EQ(sink->added[0].name, "VIRTUAL-0");
            EXPECT_EQ(sink->added[0].node, 41u);
            EXPECT_EQ(sink->added[0].pipeWireFd, -1);
            EXPECT_EQ(sink->added[0].width, 2560);
            EXPECT_EQ(sink->added[0].height, 1440);
            EXPECT_EQ(driver->pluggedIndexes(), (std::vector<uint32_t>{0}));
            EXPECT_EQ(standIn.calls().find(" Stop"), std::string::npos);
            wrapper.removeExtendedDesktop();
            ASSERT_EQ(sink->removed.size(), 1u);
            EXPECT_EQ(sink->removed[0].node, 41u);
        } else {
            EXPECT_TRUE(sink->added.empty());
            wrapper.removeExtendedDesktop();
        }
        EXPECT_TRUE(driver->pluggedIndexes().empty());
        // A session that was made is stopped: by the unplug, or when the start went wrong.
        EXPECT_NE(standIn.calls().find(" Stop"), std::string::npos) << standIn.calls();
        driver->uninstall();
    }
}

// The compositor's stream is a real node on a PipeWire of the test's own (a solid #20c040 picture
// of the plugged size): the desktop's reader connects to the node the screen cast names and the
// monitor's pictures carry that colour and size; unplugging stops reading.
TEST(ExtendedDesktopGnome, VirtualMonitorPicturesArriveOverPipeWire)
{
    PictureProducer producer;
    if (!producer.skipped.empty())
        GTEST_SKIP() << producer.skipped;
    ASSERT_TRUE(producer.start()) << producer.failure;
    const uint32_t node = producer.node;
    constexpr int kWidth = PictureProducer::kWidth, kHeight = PictureProducer::kHeight;

    powertest::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    ScreenCastStandIn standIn(bus.address(), QStringLiteral("{\"node\": %1}").arg(node));
    QDBusConnection connection = bus.connection();
    ASSERT_TRUE(powertest::pumpUntil([&] { return vd::MutterIddCxDriver::available(connection); }, 20000))
        << standIn.process.readAllStandardError().toStdString();
    auto streams = std::make_shared<edscommon::VirtualMonitorStreams>();
    auto driver = std::make_shared<vd::MutterIddCxDriver>(connection, streams, [](const std::string&) {}, 30000);
    driver->install();
    ExtendedDesktopDriverIDDCx wrapper;
    ASSERT_TRUE(wrapper.loadDriver());
    ASSERT_TRUE(wrapper.createExtendedDesktop({kWidth, kHeight}, {{kWidth, kHeight}}));
    EXPECT_EQ(streams->names(), (std::vector<std::string>{"VIRTUAL-0"}));

    platform::screencast::StreamFrame frame;
    ASSERT_TRUE(streams->waitNewer("VIRTUAL-0", 0, 30000, &frame)) << "no picture of node " << node;
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth / 2, kHeight / 3}}) {
        const uint8_t* pixel = frame.data() + static_cast<size_t>(y) * frame.stride + static_cast<size_t>(x) * 4;
        EXPECT_EQ(pixel[0], 0x40) << x << "," << y;
        EXPECT_EQ(pixel[1], 0xc0) << x << "," << y;
        EXPECT_EQ(pixel[2], 0x20) << x << "," << y;
    }
    // The extended desktop's grab of the monitor (placed right of a 800x600 primary) is that picture.
    auto screen = std::make_shared<platform::screen::FakeScreenState>();
    screen->monitors = {{QStringLiteral("eDP-1"), QRect(0, 0, 800, 600), true, 60, {}}};
    EDSDesktop desktop(std::make_unique<platform::screen::FakeScreen>(screen), streams);
    EDSScreenGrabberImage grabbed;
    ASSERT_TRUE(desktop.mfGrabScreenRect(QRect(800, 0, kWidth, kHeight), false, &grabbed));
    ASSERT_EQ(grabbed.width(), kWidth);
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(grabbed.data() + (kHeight - 1) * grabbed.bytesPerLine()) & 0xFFFFFFu,
              0x20c040u);
    // Later pictures keep coming while the monitor is plugged.
    platform::screencast::StreamFrame next;
    EXPECT_TRUE(streams->waitNewer("VIRTUAL-0", frame.sequence, 30000, &next));

    wrapper.removeExtendedDesktop();
    EXPECT_TRUE(streams->names().empty());
    EXPECT_EQ(streams->latest("VIRTUAL-0").sequence, 0u);
    EXPECT_NE(standIn.calls().find(" Stop"), std::string::npos) << standIn.calls();
    driver->uninstall();
}

// The driver tells the display layer of the monitor it plugged, and the desktop list and the grabs
// know it by that: beside the laptop's panel sits a monitor of exactly the virtual monitor's size,
// which stays an ordinary monitor grabbed from the screen. Where the compositor says where it put
// the monitor (the stream's "position"), the monitor listed there is the driver's; where it does
// not, the driver's monitor is listed right of the others.
TEST(ExtendedDesktopGnome, VirtualMonitorIsKnownByWhereTheCompositorPutItNotByItsSize)
{
    const std::string skipped = PictureProducer().skipped;
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
    constexpr int kWidth = PictureProducer::kWidth, kHeight = PictureProducer::kHeight;
    const QRect panel(0, 0, 800, 600), sameSize(800, 0, kWidth, kHeight);
    struct Case {
        const char* name;
        const char* position;           // what the stream's parameters say, if anything
        std::vector<QRect> alsoListed;  // besides the panel and the monitor of the same size
        QRect virtualAt;
        std::string logged;
    } cases[] = {
        // Listed by the display (XWayland's output) where the compositor put it, left of the other.
        {"placed", "[800, 0]", {QRect(800 + kWidth, 0, kWidth, kHeight)}, QRect(800, 0, kWidth, kHeight),
         "Virtual display: VIRTUAL-0 placed by the compositor at 800,0"},
        {"not said", nullptr, {}, QRect(800 + kWidth, 0, kWidth, kHeight),
         "Virtual display: the compositor did not say where it placed VIRTUAL-0; it is listed right of the other monitors"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A node of its own: the producer's node serves its first reader, a second one not always.
        PictureProducer producer;
        ASSERT_TRUE(producer.start()) << producer.failure;
        // "placed": the monitor of the same size lies right of the virtual one.
        const QRect other = k.position ? k.alsoListed.front() : sameSize;
        std::vector<QRect> listed{panel, other};
        if (k.position)
            listed.push_back(k.virtualAt);
        auto display = std::make_shared<platform::display::FakeDisplayState>();
        display->displayConfig = true;
        auto screen = std::make_shared<platform::screen::FakeScreenState>();
        screen->picture = QImage(2400, 600, QImage::Format_RGB32);
        screen->picture.fill(qRgb(0xd0, 0x10, 0x10));
        for (size_t i = 0; i < listed.size(); ++i) {
            const std::string name = i == 0 ? "eDP-1" : "XWAYLAND" + std::to_string(i);
            const QRect& r = listed[i];
            platform::display::DisplayDevice d;
            d.deviceName = name;
            d.deviceString = "X11 RandR monitor";
            d.stateFlags = platform::display::AttachedToDesktop | (i == 0 ? platform::display::PrimaryDevice : 0u);
            d.hasSettings = true;
            d.x = r.x(), d.y = r.y(), d.width = r.width(), d.height = r.height();
            display->devices.push_back(d);
            display->sources.push_back({name, true, r.width(), r.height(), 32, r.x(), r.y(), name});
            screen->monitors.append({QString::fromStdString(name), r, i == 0, 60, {}});
        }
        content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));

        powertest::PrivateBus bus;
        ASSERT_FALSE(bus.address().isEmpty());
        const QString parameters = k.position ? QStringLiteral("{\"node\": %1, \"position\": %2}").arg(producer.node).arg(QLatin1String(k.position))
                                              : QStringLiteral("{\"node\": %1}").arg(producer.node);
        ScreenCastStandIn standIn(bus.address(), parameters);
        QDBusConnection connection = bus.connection();
        ASSERT_TRUE(powertest::pumpUntil([&] { return vd::MutterIddCxDriver::available(connection); }, 20000))
            << standIn.process.readAllStandardError().toStdString();
        GnomeDriver gnome(connection);
        const auto& streams = gnome.streams;
        const std::vector<std::string>& lines = gnome.lines;
        ExtendedDesktopDriverIDDCx wrapper;
        ASSERT_TRUE(wrapper.loadDriver());
        ASSERT_TRUE(wrapper.createExtendedDesktop({kWidth, kHeight}, {{kWidth, kHeight}}));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), k.logged), 1) << (lines.empty() ? "" : lines.back());

        // The desktop list: exactly one virtual display, at the compositor's place, with the size
        // it was plugged with; the other monitor of that size is not it.
        const auto desktops = content_source::helper::getDesktopList();
        ASSERT_EQ(desktops.size(), 3u);
        int virtualCount = 0;
        for (const auto& [id, desktop] : desktops) {
            const QRect r(desktop.x, desktop.y, desktop.width, desktop.height);
            EXPECT_EQ(desktop.virtualDisplay, r == k.virtualAt) << desktop.deviceName;
            virtualCount += desktop.virtualDisplay ? 1 : 0;
        }
        EXPECT_EQ(virtualCount, 1);

        // The grabs: the virtual monitor's rect is its stream's picture, the other monitor's the screen.
        platform::screencast::StreamFrame frame;
        ASSERT_TRUE(streams->waitNewer("VIRTUAL-0", 0, 30000, &frame));
        EDSDesktop desktop(std::make_unique<platform::screen::FakeScreen>(screen), streams);
        EDSScreenGrabberImage grabbed;
        ASSERT_TRUE(desktop.mfGrabScreenRect(k.virtualAt, false, &grabbed));
        EXPECT_EQ(*reinterpret_cast<const uint32_t*>(grabbed.data() + (kHeight - 1) * grabbed.bytesPerLine()) & 0xFFFFFFu,
                  0x20c040u);
        ASSERT_TRUE(desktop.mfGrabScreenRect(other, false, &grabbed));
        EXPECT_EQ(*reinterpret_cast<const uint32_t*>(grabbed.data() + (kHeight - 1) * grabbed.bytesPerLine()) & 0xFFFFFFu,
                  0xd01010u);

        // Unplugged: the display layer no longer knows it; the place is an ordinary monitor again.
        wrapper.removeExtendedDesktop();
        for (const auto& [id, d] : content_source::helper::getDesktopList())
            EXPECT_FALSE(d.virtualDisplay) << d.deviceName;
        EXPECT_EQ(content_source::helper::getDesktopList().size(), k.position ? 3u : 2u);
        content_source::helper::setDisplay(nullptr);
    }
}

// Against a real compositor on the session bus (scripts/gnome-virtual-monitor-check starts a
// headless one with its own PipeWire): each monitor is made at the size it is plugged with (the
// compositor takes the size the reader asks for) and its pictures arrive at that size. Skipped
// elsewhere.
TEST(ExtendedDesktopGnome, VirtualMonitorOfARealCompositor)
{
    if (qgetenv("LUMA_REAL_MUTTER") != "1")
        GTEST_SKIP() << "runs under scripts/gnome-virtual-monitor-check only";
    QDBusConnection connection = QDBusConnection::sessionBus();
    ASSERT_TRUE(vd::MutterIddCxDriver::available(connection));
    GnomeDriver gnome(connection);
    const auto& streams = gnome.streams;
    const std::vector<std::string>& lines = gnome.lines;
    ExtendedDesktopDriverIDDCx wrapper;
    ASSERT_TRUE(wrapper.loadDriver());
    for (const auto& [width, height] : {std::pair{1280, 720}, {1600, 900}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ASSERT_TRUE(wrapper.createExtendedDesktop({width, height}, {{width, height}})) << (lines.empty() ? "" : lines.back());
        platform::screencast::StreamFrame frame;
        ASSERT_TRUE(streams->waitNewer("VIRTUAL-0", 0, 30000, &frame));
        EXPECT_EQ(frame.width, width);
        EXPECT_EQ(frame.height, height);
        // The display layer was told where the compositor put it (its display configuration names
        // the new monitor), and a grab there is the monitor's picture.
        const auto announced = platform::display::announcedVirtualMonitors();
        ASSERT_EQ(announced.size(), 1u);
        EXPECT_TRUE(announced[0].positioned) << (lines.empty() ? "" : lines.back());
        EXPECT_FALSE(announced[0].connector.empty());
        EXPECT_EQ(announced[0].width, width);
        EXPECT_EQ(announced[0].height, height);
        std::cout << "placed: " << lines.back() << std::endl;
        std::vector<uint8_t> picture(static_cast<size_t>(width) * height * 4);
        EXPECT_EQ(streams->grab(QRect(announced[0].x, announced[0].y, width, height), {}, picture.data()),
                  edscommon::VirtualMonitorStreams::Grab::Copied);
        wrapper.removeExtendedDesktop();
        EXPECT_TRUE(streams->names().empty());
        EXPECT_TRUE(platform::display::announcedVirtualMonitors().empty());
    }
}

// The compositor records the monitor, but the desktop cannot read its picture (its PipeWire does not
// answer): the room would get black there and windows moved onto it would be shown nowhere, so the
// extension counts as refused. Switching the extended desktop on fails, the screen cast's session is
// stopped, nothing stays plugged, read or announced, and one line says why. Tried again, the same.
TEST(ExtendedDesktopGnome, AMonitorWhosePictureCannotBeReadIsRefusedAndUnplugged)
{
    if (!standInMissing().empty())
        GTEST_SKIP() << standInMissing();
    // One 1280x720 screen that the display layer cannot extend by itself: the driver makes the second.
    auto display = std::make_shared<platform::display::FakeDisplayState>();
    display->displayConfig = true;
    platform::display::DisplayPath path;
    path.deviceName = "XWAYLAND0";
    path.monitorName = "Monitor XWAYLAND0";
    path.width = 1280, path.height = 720;
    path.refreshNumerator = 60, path.refreshDenominator = 1;
    path.modes = {{1280, 720, 32, 0}};
    display->paths = {path};
    platform::display::DisplayDevice primary;
    primary.deviceName = "XWAYLAND0";
    primary.stateFlags = platform::display::AttachedToDesktop | platform::display::PrimaryDevice;
    primary.hasSettings = true;
    primary.width = 1280, primary.height = 720;
    display->devices = {primary};
    content_source::helper::setDisplay(std::make_shared<platform::display::FakeDisplay>(display));
    edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());

    powertest::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    ScreenCastStandIn standIn(bus.address(), QStringLiteral("{}"));
    QDBusConnection connection = bus.connection();
    ASSERT_TRUE(powertest::pumpUntil([&] { return vd::MutterIddCxDriver::available(connection); }, 20000))
        << standIn.process.readAllStandardError().toStdString();
    std::vector<uint32_t> asked;
    auto streams = std::make_shared<edscommon::VirtualMonitorStreams>(
        [&](int, uint32_t node, QString* error, int, int) -> std::unique_ptr<platform::screencast::PipeWireStream> {
            asked.push_back(node);
            *error = QStringLiteral("the PipeWire remote does not answer (No such file or directory)");
            return nullptr;
        });
    std::vector<std::string> lines;
    auto driver = std::make_shared<vd::MutterIddCxDriver>(
        connection, streams, [&](const std::string& line) { lines.push_back(line); }, 30000);
    driver->install();
    // Once the driver has plugged a monitor, the desktop extends onto it (as XWayland lists the
    // compositor's new output): a plug reported as done would switch the extended desktop on.
    platform::display::DisplayPath second = path;
    second.deviceName = second.monitorName = "XWAYLAND1";
    second.x = 1280;
    platform::display::DisplayDevice beside = primary;
    beside.deviceName = "XWAYLAND1";
    beside.stateFlags = platform::display::AttachedToDesktop;
    beside.x = 1280;
    edscommon::desktopconfig::setEnvironment({nullptr, [&](std::chrono::milliseconds) {
                                                  if (driver->pluggedIndexes().empty() || display->paths.size() > 1)
                                                      return;
                                                  display->paths.push_back(second);
                                                  display->devices.push_back(beside);
                                                  display->extendError = platform::display::ConfigOk;
                                              }});
    const std::string why = "Virtual display: VIRTUAL-0 not added: the virtual monitor's picture cannot be read over "
                            "PipeWire (the PipeWire remote does not answer (No such file or directory))";

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ExtendedDesktopToggle toggle;
        ASSERT_TRUE(ExtendedDesktopToggle::isSupported());
        EXPECT_FALSE(toggle.setActive(true));
        EXPECT_FALSE(toggle.isActive());
        ASSERT_EQ(asked.size(), size_t(attempt)); // the stream of each session was tried
        EXPECT_EQ(asked.back(), 40u + uint32_t(attempt));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), why), attempt) << (lines.empty() ? "" : lines.back());
        // Stopped: the compositor removes the monitor it made.
        const std::string calls = standIn.calls();
        size_t stops = 0;
        for (size_t at = calls.find(" Stop"); at != std::string::npos; at = calls.find(" Stop", at + 1))
            ++stops;
        EXPECT_EQ(stops, size_t(attempt)) << calls;
        EXPECT_TRUE(driver->pluggedIndexes().empty());
        EXPECT_TRUE(streams->names().empty());
        EXPECT_TRUE(platform::display::announcedVirtualMonitors().empty());
        // The screen stays what is captured.
        const EDSDesktopConfiguration c = edscommon::desktopinterface::getDesktopConfiguration();
        EXPECT_EQ(c.virtualScreenCount, 0);
        EXPECT_EQ(c.captureMode, 0);
        EXPECT_EQ(c.capturedId, 1);
        EXPECT_FALSE(toggle.reset()); // nothing of its own to undo
    }
    driver->uninstall();
    edscommon::desktopconfig::setEnvironment({});
    content_source::helper::setDisplay(nullptr);
}
