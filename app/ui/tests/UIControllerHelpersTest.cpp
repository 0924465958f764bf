// The helpers the controller makes, driven through their real classes: the meeting-app monitor on a
// scripted desktop, the ultrasound handler against the stand-in helper and the calendar fetcher
// against the stand-in service (these two alone in network and process namespaces: fixed ports,
// helpers found by process name).
#include "UiRig.h"

#include "CalendarTestSupport.h"
#include "settings/FeatureSettings.h"
#include "FakeCaptureSource.h"
#include "ScriptedDesktop.h"
#include "StandInHelper.h"

#include "calendar/CalendarListModel.h"

#include <calendarlink/CalendarLink.h>
#include <meetingia/UCMonitor.h>
#include <meetingia/UCMonitorEnvironment.h>
#include <meetingia/WebexDetector.h>
#include <registry/RegistryKey.h>
#include <testsupport/EventLoop.h>
#include <testsupport/IsolatedTest.h>
#include <testsupport/LogCapture.h>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

namespace {

const char* const kMarker = "UI_HELPERS_NS";

#define RUN_ISOLATED() LUMA_RUN_ISOLATED(kMarker)

// Hands the controller's monitor to the scripted desktop's observer; the desktop keeps running it.
class ForwardingObserver : public system_event::WindowEventObserver {
public:
    explicit ForwardingObserver(system_event::WindowObserverImpl& target) : m_target(target) {}
    ~ForwardingObserver() override { m_target.addListener({}); }
    void addListener(std::weak_ptr<EventListener> listener) override { m_target.addListener(std::move(listener)); }

private:
    system_event::WindowObserverImpl& m_target;
};

// An installed layout: <root>/Lumaportal/bin is the client's folder, the helpers sit above it.
struct Installation {
    testsupport::TempDir dir;
    QString application = QString::fromStdString(dir.file("Lumaportal/bin"));
    std::string helpers = dir.file("Lumaportal");
    Installation() { QDir().mkpath(application); }
};

} // namespace

// The monitor watches the meeting applications from ready-to-share on and is stopped (its handler
// reset) when the client becomes inactive: a Teams share's tool reaches QML while it runs, nothing
// of what happened while it was stopped does after the next start.
TEST(UIControllerMeetings, MonitorWatchesFromReadyToShareUntilInactive)
{
    meetingtest::ScriptedDesktop desktop;
    UiRig rig;
    QDir().mkpath(QString::fromStdString(rig.dir.file("machine") + "/Microsoft"));
    testsupport::writeFile(rig.dir.file("machine") + "/Microsoft/Windows NT.conf",
                           "[CurrentVersion]\nCurrentBuildNumber=19045\n");
    auto capture = std::make_shared<meetingtest::FakeCaptureScript>();
    auto starts = std::make_shared<std::atomic<int>>(0);
    UIControllerEnvironment environment;
    environment.makeWindowEventObserver = [&desktop] { return std::make_unique<ForwardingObserver>(desktop.observer()); };
    environment.makeUCMonitor = [capture, starts](bool internalAlpha) {
        meetingia::UCMonitorEnvironment monitor;
        monitor.captureSources = meetingtest::fakeCaptureSources(capture);
        // Each start makes its detectors once the events queued before it are gone.
        monitor.detectors.webex = [starts] {
            ++*starts;
            return std::make_unique<meetingia::WebexDetector>();
        };
        return meetingia::factory::createUCMonitor(internalAlpha, monitor);
    };
    UIController& ui = rig.build(std::move(environment));
    ASSERT_NE(ui.ucMonitor(), nullptr);
    QSignalSpy installed(&ui, &UIController::sendHostflowUCInstalledEvent);

    const char* const newTeams = "C:\\Users\\u\\AppData\\Local\\Microsoft\\WindowsApps\\ms-teams.exe";
    const char* const classicTeams = "C:\\Users\\u\\AppData\\Local\\Microsoft\\Teams\\current\\Teams.exe";
    desktop.addWindow(0x601, "C:\\Office\\powerpnt.exe", "PPTFrameClass", "Deck");
    desktop.addWindow(0x603, newTeams, "ScreenBorderWindow", "", meetingtest::Box{90, 90, 910, 710}, false);
    rig.setState(IClientCore::READYTOSHARE);
    ASSERT_TRUE(testsupport::spinUntil([&] { return *starts == 1; }, 8000));
    // The first Teams event tells the generation, the next one reports it.
    desktop.state->show(0x603);
    desktop.state->hide(0x603);
    ASSERT_TRUE(testsupport::spinUntil([&] { return installed.count() == 1; }, 8000));
    EXPECT_EQ(installed.at(0).at(0).toString(), QStringLiteral("teams2.x"));

    rig.setState(IClientCore::INACTIVE);
    desktop.addWindow(0x604, classicTeams, "ScreenBorderWindow", "", meetingtest::Box{90, 90, 910, 710}, false);
    desktop.state->show(0x604);
    desktop.state->hide(0x604);
    rig.setState(IClientCore::CONNECTINGWITHBASEUNIT);
    rig.setState(IClientCore::READYTOSHARE);
    ASSERT_TRUE(testsupport::spinUntil([&] { return *starts == 2; }, 8000));
    // Whatever the stopped monitor might have reported was queued to this thread before the start.
    QCoreApplication::processEvents();
    EXPECT_EQ(installed.count(), 1);

    // Torn down while running and watching.
    desktop.state->show(0x604);
    rig.ui.reset();
    desktop.state->hide(0x604);
}

// A heard Base Unit reaches QML with the default microphone's name; the passcode stays out of the
// log; the controller's end stops and quits the helper.
TEST(UIControllerUltrasound, HeardBaseUnitReachesQmlAndTheHelperEndsWithTheController)
{
    RUN_ISOLATED();
    Installation installation;
    QFile::copy(QString::fromStdString(ultrasoundtest::StandIn::program()),
                QString::fromStdString(installation.helpers + "/SonicHandoff"));
    ultrasoundtest::StandIn standIn("payload 0 3 010001E24004D2\n");
    UiRig rig;
    UIControllerEnvironment environment;
    const QString application = installation.application;
    environment.makeUltrasoundHandler = [application](QObject* parent) {
        return new client::UltrasoundHandler(application, parent);
    };
    environment.defaultCaptureDeviceName = [] { return QStringLiteral("Room Mic"); };
    testsupport::LogCapture::instance().clear();
    UIController& ui = rig.build(std::move(environment));
    ASSERT_TRUE(standIn.journalHolds("port=")) << standIn.journal();

    QSignalSpy received(&ui, &UIController::ultraSoundReceived);
    EXPECT_TRUE(ui.startUltrasoundSonicHandoff());
    ASSERT_TRUE(testsupport::spinUntil([&] { return received.count() == 1; }, 20000)) << [] {
        std::string lines;
        for (const auto& line : testsupport::LogCapture::instance().matching("Ultrasound"))
            lines += line.second + "\n";
        return lines;
    }() << standIn.journal();
    EXPECT_EQ(received.at(0), (QList<QVariant>{QStringLiteral("123456"), QStringLiteral("1234"), QStringLiteral("Room Mic")}));
    EXPECT_TRUE(standIn.journalHolds("startListening mode=0"));

    rig.ui.reset();
    EXPECT_TRUE(standIn.journalHolds("stopListening"));
    EXPECT_TRUE(standIn.journalHolds("quit"));
    for (const auto& line : testsupport::LogCapture::instance().matching("[UIController"))
        EXPECT_EQ(line.second.find("1234"), std::string::npos) << line.second;
}

// With the calendar switched on, the controller starts the service, its meetings fill the list the
// documents know as "calendarListModel", and the database count reaches QML.
TEST(UIControllerCalendar, SwitchedOnStartsTheServiceAndRelaysItsMeetings)
{
    RUN_ISOLATED();
    UiRig rig;
    registry::RegistryKey office(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Office\\16.0\\Outlook"));
    office.setValue(QStringLiteral("DefaultProfile"), QStringLiteral("Work"));
    office.setValue(QStringLiteral("Profiles/Work/Store"), 1);
    office.sync();
    QDir().mkpath(QString::fromStdString(rig.dir.file("machine") + "/Microsoft"));
    testsupport::writeFile(rig.dir.file("machine") + "/Microsoft/Office.conf", "[16.0]\nOutlook\\Bitness=x64\n");
    rig.userValue(QStringLiteral("CalendarIntegration"), QStringLiteral("true"));

    Installation installation;
    const qint64 nine = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).toMSecsSinceEpoch();
    const QJsonObject meeting{{"id", "<standup@example.com>"},
                              {"subject", "Standup"},
                              {"location", "Room 1"},
                              {"onlinelink", ""},
                              {"onlinelinksrc", ""},
                              {"starttimeUTCinMS", QString::number(nine)},
                              {"endtimeUTCinMS", QString::number(nine + 900000)}};
    calendartest::FakeService fake(QJsonObject{
        {"port", calendarlink::servicePorts[0]},
        {"calendar", QString::fromUtf8(QJsonDocument(QJsonObject{{"calendars", QJsonArray{meeting}}}).toJson())},
        {"dbCount", R"({"status": "ok", "dbcount": "5"})"}});
    fake.install(installation.helpers, "diaryfeed64");

    UIControllerEnvironment environment;
    const QString application = installation.application;
    environment.makeCalendarFetcher = [application](QObject* parent) {
        client::CalendarFetcher::Environment calendar;
        calendar.applicationFolder = application;
        calendar.handshakeSeed = QString::fromLatin1(calendarlink::kDefaultHandshakeSeed);
        calendar.processCheckDelayMs = 200;
        calendar.connectDelayMs = 2500;
        return new client::CalendarFetcher(calendar, parent);
    };
    UIController& ui = rig.build(std::move(environment));
    QSignalSpy count(&ui, &UIController::localDBCountReady);
    auto* model = qobject_cast<client::CalendarListModel*>(
        ui.engine()->rootContext()->contextProperty(QStringLiteral("calendarListModel")).value<QObject*>());
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(testsupport::spinUntil([&] { return model->rowCount() == 1 && count.count() == 1; }, 40000))
        << fake.entries().size();
    EXPECT_EQ(model->get(0).value("subject").toString(), QStringLiteral("Standup"));
    EXPECT_EQ(count.at(0).at(0).toInt(), 5);
    EXPECT_EQ(fake.requests("/setattrs").at(0).value("query").toObject().value("multiacc").toString(), "false");

    ui.quitCalendarService();
    EXPECT_TRUE(testsupport::spinUntil([&] { return !fake.requests("/quit").empty(); }, 20000));
}

// On a processor whose brand names a virtual machine the calendar stays off even when switched on,
// and the start says why in one line; switched off, nothing is said.
TEST(UIControllerCalendar, StaysOffOnAVirtualMachineAndSaysSoOnce)
{
    RUN_ISOLATED();
    for (const bool switchedOn : {true, false}) {
        UiRig rig;
        rig.cpuBrand = QStringLiteral("Intel Xeon Processor (Virtual) @ 2.10GHz");
        if (switchedOn)
            rig.userValue(QStringLiteral("CalendarIntegration"), QStringLiteral("true"));
        testsupport::LogCapture::instance().clear();
        UIController& ui = rig.build();
        const auto lines = testsupport::LogCapture::instance().matching("stays off");
        ASSERT_EQ(lines.size(), switchedOn ? 1u : 0u) << switchedOn;
        if (switchedOn) {
            EXPECT_NE(lines.front().second.find("(Virtual)"), std::string::npos) << lines.front().second;
        }
        EXPECT_FALSE(ui.featureSettings()->isCalendarIntegrationEnabled());
    }
}
