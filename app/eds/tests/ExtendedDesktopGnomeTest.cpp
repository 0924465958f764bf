// The extended desktop on GNOME's Wayland desktop, against a stand-in of the compositor's screen cast
// (platform/virtualdisplay/tests/mutter_screencast.py on python3-dbusmock) on a private bus: the
// IddCx wrapper plugs through the service API into the GNOME driver, which records a virtual monitor
// with the cursor drawn in and hands its PipeWire node and the plugged size to the capture side;
// removing the extended desktop stops the session. A compositor that refuses or names no stream
// leaves no monitor and says why.
#include "PrivateBus.h"

#include <edswindowsdriver/ExtendedDesktopDriverInterface.h>
#include <testsupport/Process.h>
#include <testsupport/TempDir.h>
#include <virtualdisplay/MutterIddCxDriver.h>

#include <QProcessEnvironment>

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
