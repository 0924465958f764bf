// Meeting detection against real X11 windows: a python3-xlib peer, run as a copy of the
// interpreter named like the meeting application, maps windows with the classes, titles, process
// and stacking state that Teams and Webex show; Xvfb with openbox manages them, the X11 window
// events and descriptions feed the monitor, and the handler's signals tell what was detected.
#include "hostflow/HostFlowHandler.h"

#include "SignalLog.h"

#include "settings/FeatureSettings.h"
#include <meetingia/UCMonitor.h>
#include <meetingia/UCMonitorEnvironment.h>
#include <meetingia/WebexDetector.h>
#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/SplitDesktop.h>
#include <testsupport/TempDir.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sstream>

using namespace meetingtest;
using Lines = std::vector<std::string>;

namespace {

// The window peer as the named application: answers "window <name> <xid>" for each map.
class MeetingAppPeer {
public:
    MeetingAppPeer(const testsupport::TempDir& dir, const std::string& application)
    {
        // Resolves the link to the actual interpreter binary. The copy's file name is what makes
        // the process look like the meeting application.
        const QString interpreter = QFileInfo(QStringLiteral("/usr/bin/python3")).canonicalFilePath();
        const QString copy = QString::fromStdString(dir.file(application));
        // QFile::copy does not overwrite an existing file, so an earlier copy has to go first.
        QFile::remove(copy);
        // Leaving early keeps m_ok false, which the tests check before they map a window.
        if (!QFile::copy(interpreter, copy))
            return;
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
        m_process.start(copy, {QString::fromStdString(testsupport::sourceDir() +
                                                      "/tests/peers/meetingwindows/meeting_window_peer.py")});
        // No command is sent before the peer has reported that it is ready.
        m_ok = readLine(m_ready) && m_ready == "ready";
    }
    ~MeetingAppPeer()
    {
        m_process.write("quit\n");
        // The peer gets three seconds to quit by itself. After a kill, the second wait lets the
        // process end before the QProcess is destroyed.
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool ok() const { return m_ok; }
    // Maps a window; its XID, 0 when the peer did not manage.
    int64_t map(const std::string& name, const std::string& className, bool above, const std::string& geometry,
                const std::string& title)
    {
        std::string answer;
        // The title comes last because it may contain spaces: "map doc Notepad 0 200 200 600 400
        // Quarterly review". The class name and the window's name must not contain any.
        if (!command("map " + name + " " + className + " " + (above ? "1" : "0") + " " + geometry + " " + title, answer))
            return 0;
        std::istringstream words(answer);
        std::string word, named;
        int64_t xid = 0;
        words >> word >> named >> xid;
        // The answer must repeat the requested name: "window doc 123" gives 123 for doc and 0 for
        // another name. An answer that arrives after its command timed out is therefore not taken
        // for the next one's.
        return word == "window" && named == name ? xid : 0;
    }
    bool unmap(const std::string& name)
    {
        std::string answer;
        return command("unmap " + name, answer) && answer == "unmapped " + name;
    }

private:
    bool command(const std::string& line, std::string& answer)
    {
        m_process.write((line + "\n").c_str());
        // One line out, one line back. The exchange has no numbering, so commands must not
        // overlap.
        return readLine(answer);
    }
    bool readLine(std::string& line)
    {
        // Spinning the event loop lets the process output come in, and the handler's signals are
        // delivered during the wait too. Without a full line within 15 seconds the command fails
        // and the answer stays as it was.
        if (!testsupport::spinUntil([&] { return m_process.canReadLine(); }, 15000))
            return false;
        line = m_process.readLine().trimmed().toStdString();
        return true;
    }
    QProcess m_process;
    std::string m_ready;
    bool m_ok = false;
};

class MeetingWindowsX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp here with the pointers still null. The test body does not run, but
        // TearDown does.
        if (testsupport::findProgram("openbox").empty() || !QFileInfo::exists("/usr/lib/python3/dist-packages/Xlib"))
            GTEST_SKIP() << "openbox and python3-xlib are needed (scripts/install-deps)";
        // Set before the desktop starts, because a process takes over the environment at its
        // launch. The configuration then comes from paths in the temporary directory and not from
        // the user running the test.
        m_env.set("XDG_CONFIG_HOME", m_dir.file("user"));
        m_env.set("XDG_CONFIG_DIRS", m_dir.file("machine"));
        m_desktop = std::make_unique<testsupport::SplitDesktop>(true);
        ASSERT_TRUE(m_desktop->ok()) << m_desktop->error();
        m_settings = std::make_unique<client::FeatureSettings>(
            nullptr, nullptr,
            client::FeatureSettings::Environment{"04.32.00.0013", [] { return false; }, [] { return QStringLiteral("cpu"); }});
        m_handler = std::make_unique<client::HostFlowHandler>();
        // The handler gets a plain pointer, so the settings are declared before it and destroyed
        // after it.
        m_handler->setFeatureSettings(m_settings.get());
        m_handler->setHostFlowUser(true);
        m_handler->setHostFlowIntegrationEnabled(true);
        m_log = std::make_unique<SignalLog>(*m_handler);
        // The real detectors; the Webex one tells when a start has built them (and dropped the
        // events queued before).
        meetingia::UCMonitorEnvironment environment;
        environment.detectors.webex = [this] {
            ++m_builds;
            return std::make_unique<meetingia::WebexDetector>();
        };
        m_monitor = meetingia::factory::createUCMonitor(false, environment);
        m_monitor->setEventListener(m_handler->getEventListener());
        m_monitor->setHostFlowDelegate(m_handler->getHostFlowDelegate());
        m_observer = system_event::WindowEventObserver::create();
        m_observer->addListener(m_monitor);
        m_monitor->start();
        // Windows mapped before this point could be lost with the dropped events, so the tests
        // start their peer only after SetUp. There is one start per test, so a count above zero is
        // enough.
        ASSERT_TRUE(testsupport::spinUntil([&] { return m_builds > 0; }, 10000));
    }
    void TearDown() override
    {
        // The source of events goes before their receiver. The monitor follows while the handler,
        // whose listener it was given, and the counter its factory increments still exist.
        m_observer.reset();
        m_monitor.reset();
    }
    bool seen(const std::string& line, size_t count = 1)
    {
        return testsupport::spinUntil(
            [&] {
                size_t n = 0;
                // Whole lines are compared, not prefixes, so the expected text must be complete,
                // including the final 1 of a sharing line. Each equal line adds one.
                for (const std::string& l : m_log->lines)
                    n += l == line;
                return n >= count;
            },
            15000);
    }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
    std::unique_ptr<testsupport::SplitDesktop> m_desktop;
    std::unique_ptr<client::FeatureSettings> m_settings;
    std::unique_ptr<client::HostFlowHandler> m_handler;
    std::unique_ptr<SignalLog> m_log;
    // Incremented by the detector factory while the test thread polls it, hence atomic.
    std::atomic<int> m_builds{0};
    std::shared_ptr<meetingia::UCMonitor> m_monitor;
    std::unique_ptr<system_event::WindowEventObserver> m_observer;
};

TEST_F(MeetingWindowsX11, TeamsBorderOverAWindowThenOverTheDesktop)
{
    MeetingAppPeer teams(m_dir, "ms-teams");
    ASSERT_TRUE(teams.ok());
    // The X server chooses the XID, so the expected lines are built from the value the peer
    // returns.
    const int64_t document = teams.map("doc", "Notepad", false, "200 200 600 400", "Quarterly review");
    ASSERT_NE(document, 0);
    QElapsedTimer clock;
    clock.start();
    // The border surrounds the document by 10 pixels on each side: it starts at 190 instead of 200
    // and ends at 190 + 620 = 810, where the document ends at 800.
    ASSERT_NE(teams.map("border", "ScreenBorderWindow", false, "190 190 620 420", ""), 0);
    const std::string windowShare = "sharing 2 " + std::to_string(document) + " Window 1";
    ASSERT_TRUE(seen(windowShare)) << ::testing::PrintToString(m_log->lines);
    EXPECT_GE(clock.elapsed(), 1000);
    ASSERT_TRUE(teams.unmap("border"));
    ASSERT_TRUE(seen("unsharing 2 " + std::to_string(document) + " Window")) << ::testing::PrintToString(m_log->lines);

    // The document is still mapped underneath, yet the desktop is reported: this border is kept
    // above other windows and covers the screen.
    ASSERT_NE(teams.map("screen", "ScreenBorderWindow", true, "0 0 1920 1080", ""), 0);
    ASSERT_TRUE(seen("sharing 2 1 Desktop 1")) << ::testing::PrintToString(m_log->lines);
    // An exact list: one share for each border, and nothing in between.
    EXPECT_EQ(m_log->starting("sharing "), (Lines{windowShare, "sharing 2 1 Desktop 1"}));
    // The peer's file name, ms-teams, leads to this tool, reported once for both shares.
    EXPECT_EQ(m_log->starting("tool "), Lines{"tool teams2.x"});
    EXPECT_FALSE(m_log->offGuiThread);
}

TEST_F(MeetingWindowsX11, WebexSharingWindowSharesThePrimaryScreen)
{
    MeetingAppPeer webex(m_dir, "atmgr");
    ASSERT_TRUE(webex.ok());
    ASSERT_NE(webex.map("fit", "CiscoUIFrame", false, "1500 20 300 60", "DlgFITMain"), 0);
    // The small window at the top is just the sign of a share; the line names the desktop and not
    // the window's XID.
    ASSERT_TRUE(seen("sharing 1 1 Desktop 1")) << ::testing::PrintToString(m_log->lines);
    ASSERT_TRUE(webex.unmap("fit"));
    // Waiting for the end here keeps the first share apart from what the next windows cause.
    ASSERT_TRUE(seen("unsharing 1 1 Desktop")) << ::testing::PrintToString(m_log->lines);
    // Another window of the same process is no sharing window.
    ASSERT_NE(webex.map("main", "CiscoUIFrame", false, "100 100 400 300", "Cisco Webex Meetings"), 0);
    ASSERT_TRUE(webex.unmap("main"));
    ASSERT_NE(webex.map("fit2", "CiscoUIFrame", false, "1500 20 300 60", "DlgFITMain"), 0);
    // The line is the same as for the first share, which is still in the log, so two are needed.
    ASSERT_TRUE(seen("sharing 1 1 Desktop 1", 2));
    EXPECT_EQ(m_log->starting("sharing "), Lines(2, "sharing 1 1 Desktop 1"));
}

} // namespace
