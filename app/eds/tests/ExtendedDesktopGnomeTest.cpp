// The extended desktop on GNOME's Wayland desktop, against a stand-in of the compositor's screen cast
// (platform/virtualdisplay/tests/mutter_screencast.py on python3-dbusmock) on a private bus: the
// IddCx wrapper plugs through the service API into the GNOME driver, which records a virtual monitor
// with the cursor drawn in and hands its PipeWire node and the plugged size to the capture side;
// removing the extended desktop stops the session. A compositor that refuses or names no stream
// leaves no monitor and says why. With a real PipeWire node standing in for the compositor's
// stream, the monitor's pictures arrive through the desktop's PipeWire reader.
#include "PrivateBus.h"

#include <eds/EDSDesktop.h>
#include <eds/EDSScreenGrabberImage.h>
#include <eds/VirtualMonitorStreams.h>
#include <screen/FakeScreen.h>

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
#include <thread>

#include <gtest/gtest.h>

namespace vd = platform::virtualdisplay;

namespace {

struct Sink : vd::VirtualStreamSink {
    std::vector<vd::VirtualStream> added, removed;
    void streamAdded(const vd::VirtualStream& s) override { added.push_back(s); }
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

} // namespace

TEST(ExtendedDesktopGnome, VirtualMonitorStreamsToTheCaptureSideAndEndsWithTheSession)
{
    if (testsupport::findProgram("dbus-daemon").empty() || testsupport::runProcess("/usr/bin/python3", {"-c", "import dbusmock"}, "", 10000).exitCode != 0)
        GTEST_SKIP() << "needs dbus-daemon and python3-dbusmock";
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
    if (testsupport::findProgram("dbus-daemon").empty() ||
        testsupport::runProcess("/usr/bin/python3", {"-c", "import dbusmock"}, "", 10000).exitCode != 0)
        GTEST_SKIP() << "needs dbus-daemon and python3-dbusmock";
    const std::string missing = testsupport::missingSoundServerPrograms(testsupport::SoundServerKind::PipeWire);
    if (!missing.empty() || testsupport::findProgram("gst-launch-1.0").empty() || testsupport::findProgram("pw-dump").empty())
        GTEST_SKIP() << "needs PipeWire, pw-dump and gst-launch-1.0 (missing: " << missing << ")";
    testsupport::PrivateSoundServer pipewire({}, testsupport::SoundServerKind::PipeWire);
    ASSERT_TRUE(pipewire.isRunning()) << pipewire.failure();
    qputenv("PIPEWIRE_RUNTIME_DIR", QByteArray::fromStdString(pipewire.folder().path()));
    qunsetenv("PIPEWIRE_REMOTE");

    constexpr int kWidth = 640, kHeight = 360;
    QProcess producer;
    producer.start(QStringLiteral("gst-launch-1.0"),
                   {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("pattern=solid-color"),
                    QStringLiteral("foreground-color=0xff20c040"), QStringLiteral("!"),
                    QStringLiteral("video/x-raw,format=BGRx,width=%1,height=%2,framerate=10/1").arg(kWidth).arg(kHeight),
                    QStringLiteral("!"), QStringLiteral("pipewiresink"), QStringLiteral("mode=provide"),
                    QStringLiteral("stream-properties=props,node.name=luma-test-virtual-monitor")});
    ASSERT_TRUE(producer.waitForStarted(20000));
    struct Stopper {
        QProcess& p;
        ~Stopper()
        {
            p.terminate();
            if (!p.waitForFinished(10000))
                p.kill();
            p.waitForFinished(3000);
        }
    } stopper{producer};
    uint32_t node = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((node = testsupport::pipeWireNodeNamed(QStringLiteral("luma-test-virtual-monitor"))) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_NE(node, 0u) << "the producer's node never showed: " << producer.readAllStandardError().toStdString();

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
    auto streams = std::make_shared<edscommon::VirtualMonitorStreams>();
    std::vector<std::string> lines;
    auto driver = std::make_shared<vd::MutterIddCxDriver>(
        connection, streams, [&](const std::string& line) { lines.push_back(line); }, 30000);
    driver->install();
    ExtendedDesktopDriverIDDCx wrapper;
    ASSERT_TRUE(wrapper.loadDriver());
    for (const auto& [width, height] : {std::pair{1280, 720}, {1600, 900}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        ASSERT_TRUE(wrapper.createExtendedDesktop({width, height}, {{width, height}})) << (lines.empty() ? "" : lines.back());
        platform::screencast::StreamFrame frame;
        ASSERT_TRUE(streams->waitNewer("VIRTUAL-0", 0, 30000, &frame));
        EXPECT_EQ(frame.width, width);
        EXPECT_EQ(frame.height, height);
        wrapper.removeExtendedDesktop();
        EXPECT_TRUE(streams->names().empty());
    }
    driver->uninstall();
}
