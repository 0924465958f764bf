// The client core's state machine, losses, Wi-Fi flows, power events, exit and state dump, over
// stand-ins (no connection is ever made to anything but the scripted adapter).
#include "ClientCoreFixture.h"
#include "LogLines.h"

#include "system/BatteryMonitor.h"
#include "connection/SessionInterruption.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "core/ClientStatus.h"
#include "ui/UIController.h"
#include "eds/tests/DesktopOnDisplay.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/Xvfb.h"
#include "sslogger/SSUnit.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using coretest::CoreRig;
using coretest::spinFor;
using coretest::spinUntil;

namespace {

// The values of a unit, whatever key its name becomes.
QJsonObject unitValues(const SSLogger::SSUnit& unit)
{
    const QJsonObject outer = unit.toJsonObject();
    return outer.isEmpty() ? QJsonObject() : outer.begin().value().toObject();
}

TEST(ClientCoreState, ProcessorShareFollowsTheCoreCount)
{
    const struct {
        int processors;
        int load;
    } table[] = {{1, 30}, {2, 70}, {3, 70}, {4, 100}, {16, 100}};
    for (const auto& row : table) {
        coretest::CoreOptions options;
        options.processors = row.processors;
        CoreRig rig(options);
        EXPECT_EQ(rig.core->mfGetMaximumCPULoad(), row.load) << row.processors;
    }
}

TEST(ClientCoreState, TransitionsDriveTheScanAndEmitOnlyOnChange)
{
    CoreRig rig;
    ClientCore& core = *rig.core;
    QSignalSpy changes(&core, &ClientCore::sgStateChanged);
    rig.finder->takeCalls();

    // Same state: nothing.
    core.mpOnBaseunitWlanIpFailed(QStringLiteral("x")); // requests INACTIVE while INACTIVE
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(rig.finder->takeCalls().isEmpty());

    core.mpOnBaseUnitConnectionEstablished(); // connected, no thread
    core.mpOnReadyToShare();
    EXPECT_EQ(core.mfGetAppState(), IClientCore::READYTOSHARE);
    EXPECT_EQ(rig.finder->takeCalls(), QStringList{"stopScan"});
    core.mpOnDisplayStateChanged(1);
    EXPECT_EQ(core.mfGetAppState(), IClientCore::SHARING);
    EXPECT_EQ(core.mfGetApplicationState(), QStringLiteral("sharing"));
    core.mpOnReadyToShare(); // keeps SHARING
    EXPECT_EQ(core.mfGetAppState(), IClientCore::SHARING);
    EXPECT_EQ(changes.count(), 2);

    core.mpSafeDisconnectFromBaseUnit();
    EXPECT_EQ(core.mfGetAppState(), IClientCore::INACTIVE);
    EXPECT_TRUE(rig.finder->takeCalls().contains(QStringLiteral("startScan 0")));

    core.mpDirectConnectToBaseunitWiFi(QStringLiteral("BU-1"), QString());
    EXPECT_EQ(core.mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);
    EXPECT_EQ(core.property("appState").toInt(), 1);
    EXPECT_EQ(core.mfGetApplicationState(), QStringLiteral("connecting"));
    const QStringList calls = rig.finder->takeCalls();
    EXPECT_FALSE(calls.contains(QStringLiteral("startScan 0")));
    EXPECT_FALSE(calls.contains(QStringLiteral("stopScan")));
}

TEST(ClientCoreState, EmptyNamesChangeNothing)
{
    CoreRig rig;
    QSignalSpy names(rig.core.get(), &ClientCore::sgMRNameChanged);
    rig.core->mpConnectToBaseUnitOverNetwork(QString());
    rig.core->mpDirectConnectToBaseunitWiFi(QString(), QStringLiteral("pw"));
    EXPECT_EQ(rig.core->mfGetAppState(), IClientCore::INACTIVE);
    EXPECT_EQ(names.count(), 0);
    EXPECT_FALSE(rig.core->shouldConnect());
}

// Loss handling: code x path x established x what came before -> signals, state, reconnect.
TEST(ClientCoreState, LossTable)
{
    const struct {
        int code;
        int method;
        bool established;
        bool passcodeTyped;     // the user answered the passcode request of this connection
        int verdict;            // the manager relayed an authentication failure with this code first (0: none)
        bool lost;              // baseUnitConnectionLost
        const char* error;      // connectionError text, "" none
        bool reconnect;         // by name, at once
    } table[] = {
        {5001, IClientCore::NETWORK, true, false, 0, true, "", false},
        {5001, IClientCore::NETWORK, false, false, 0, false, "Error code 5001", false},
        // The user was told already (userLocked): no second error.
        {5001, IClientCore::NETWORK, false, false, 5001, false, "", false},
        {5002, IClientCore::NETWORK, false, false, 0, false, "Authentication_Module_No_Boxtype_Supported", false},
        {5002, IClientCore::BUTTON, true, false, 0, true, "", false},
        // A refused passcode the user typed: asked again, on a new connection.
        {5003, IClientCore::NETWORK, true, true, 5003, false, "", true},
        {5003, IClientCore::NETWORK, false, true, 5003, false, "", true},
        // 5003 without a passcode typed (a Base Unit that refuses at once, or an exchange the client
        // could not complete): the end, not a new connection at once.
        {5003, IClientCore::NETWORK, false, false, 5003, false, "", false},
        {5003, IClientCore::NETWORK, false, false, 0, false, "Error code 5003", false},
        {5003, IClientCore::NETWORK, true, false, 0, true, "", false},
        {5003, IClientCore::BUTTON, false, false, 0, false, "Error code 5003", false},
        {0, IClientCore::NETWORK, false, false, 0, false, "", false},
        {0, IClientCore::BUTTON, true, false, 0, true, "", false},
        // The room ended a resumed session (it answered: the network works): a new one at once, no loss.
        {client::kSessionEndedByRoom, IClientCore::NETWORK, true, false, 0, false, "", true},
        {client::kSessionEndedByRoom, IClientCore::BUTTON, true, false, 0, true, "", false},
        {4711, IClientCore::BUTTON, false, false, 0, false, "Error code 4711", false},
        {4711, IClientCore::NETWORK, true, false, 0, true, "", false},
    };
    for (const auto& row : table) {
        CoreRig rig;
        ClientCore& core = *rig.core;
        core.mpSetConnectionMethod(row.method);
        core.mpOnMeetingRoomNameChanged(QStringLiteral("Room 7"));
        if (row.passcodeTyped)
            core.mpSetPasscodeForConnection(QStringLiteral("2468"));
        if (row.verdict)
            emit core.networkConnectionManager()->authenticationFailed(unifiedprotocol::ErrorCodes(row.verdict));
        if (row.established)
            core.mpOnBaseUnitConnectionEstablished();
        QSignalSpy lost(&core, &ClientCore::baseUnitConnectionLost);
        QSignalSpy errors(&core, &ClientCore::connectionError);
        const int callsBefore = core.calls().size();
        core.mpOnBaseUnitConnectionLost(row.code);
        const std::string what = std::to_string(row.code) + "/" + std::to_string(row.method) + "/" +
                                 std::to_string(row.established) + "/" + std::to_string(row.passcodeTyped) + "/" +
                                 std::to_string(row.verdict);
        EXPECT_EQ(lost.count(), row.lost ? 1 : 0) << what;
        EXPECT_EQ(errors.count(), *row.error ? 1 : 0) << what;
        if (*row.error && errors.count() == 1) {
            EXPECT_EQ(errors.at(0).at(0).toString(), QString::fromLatin1(row.error)) << what;
        }
        const QStringList after = core.calls().mid(callsBefore);
        EXPECT_EQ(after.contains(QStringLiteral("mpConnectToBaseUnitOverNetwork Room 7")), row.reconnect) << what;
        if (row.reconnect) {
            // Not cleared: the name stays and the attempt goes on.
            EXPECT_EQ(core.mfGetMeetingRoomName(), QStringLiteral("Room 7")) << what;
            EXPECT_EQ(core.mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT) << what;
        } else {
            EXPECT_EQ(core.mfGetAppState(), IClientCore::INACTIVE) << what;
            EXPECT_TRUE(core.mfGetMeetingRoomName().isEmpty()) << what;
            EXPECT_TRUE(core.mfGetClientSessionName().isEmpty()) << what;
            EXPECT_FALSE(core.mfIsConnected()) << what;
        }
    }
}

// A request made again (a passcode refused, the room's end of a resumed session) goes to what
// reached the Base Unit: the name or address asked for, then the address the session was
// established on; never to the room's own name, which no resolver may know. The room keeps that name
// while the core connects again, and nothing is told as lost.
TEST(ClientCoreState, AConnectionMadeAgainGoesWhereTheFirstOneReachedTheBaseUnit)
{
    const struct {
        const char* name;
        const char* asked;       // what the person asked for
        const char* established; // the address the session was established on ("": not established)
        const char* announced;   // the room's own name, as it announced it ("": none)
        int code;                // the loss
        const char* again;       // where the core connects again
        const char* shown;       // the room's name meanwhile
    } rows[] = {
        {"a wrong passcode at the first prompt", "Huddle 3", "", "", 5003, "Huddle 3", "Huddle 3"},
        {"a wrong passcode, the room asked for by address", "127.0.0.1", "", "Test Room", 5003, "127.0.0.1",
         "Test Room"},
        {"a wrong passcode after the session was established on the listed room's address", "Test Room",
         "127.0.0.1", "Test Room", 5003, "127.0.0.1", "Test Room"},
        {"the room ended the resumed session of a room asked for by address", "127.0.0.1", "127.0.0.1", "Test Room",
         client::kSessionEndedByRoom, "127.0.0.1", "Test Room"},
        {"the room ended the resumed session of the listed room", "Test Room", "127.0.0.1", "Test Room",
         client::kSessionEndedByRoom, "127.0.0.1", "Test Room"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CoreRig rig;
        rig.listBaseUnit(QStringLiteral("Test Room"), QString(), QString(), QString(), QStringLiteral("127.0.0.1"));
        ClientCore& core = *rig.core;
        core.mpConnectToBaseUnitOverNetwork(QString::fromUtf8(row.asked));
        core.mpSetPasscodeForConnection(QStringLiteral("2468"));
        if (*row.established)
            core.mpOnNetworkConnectionEstablished(QString::fromUtf8(row.asked), QString::fromUtf8(row.established));
        if (*row.announced)
            core.mpOnMeetingRoomNameChanged(QString::fromUtf8(row.announced));
        QSignalSpy lost(&core, &ClientCore::baseUnitConnectionLost);
        QSignalSpy errors(&core, &ClientCore::connectionError);
        const int callsBefore = core.calls().size();
        core.mpOnBaseUnitConnectionLost(row.code);
        const QStringList again = core.calls().mid(callsBefore).filter(QStringLiteral("mpConnectToBaseUnitOverNetwork"));
        EXPECT_EQ(again, QStringList{QStringLiteral("mpConnectToBaseUnitOverNetwork %1").arg(QString::fromUtf8(row.again))});
        EXPECT_EQ(core.mfGetMeetingRoomName(), QString::fromUtf8(row.shown));
        EXPECT_EQ(core.mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);
        EXPECT_EQ(lost.count(), 0);
        EXPECT_EQ(errors.count(), 0);
        // Once more (a second wrong passcode at the new prompt): still there.
        core.mpSetPasscodeForConnection(QStringLiteral("1357"));
        const int secondBefore = core.calls().size();
        core.mpOnBaseUnitConnectionLost(5003);
        EXPECT_EQ(core.calls().mid(secondBefore).filter(QStringLiteral("mpConnectToBaseUnitOverNetwork")),
                  QStringList{QStringLiteral("mpConnectToBaseUnitOverNetwork %1").arg(QString::fromUtf8(row.again))});
    }
}

// The manager's last word on a network request that never got established: one error, and the
// state leaves CONNECTINGWITHBASEUNIT for INACTIVE. An established session is not touched by it.
TEST(ClientCoreState, FailedNetworkRequestEndsInactiveWithOneError)
{
    for (const bool established : {false, true}) {
        CoreRig rig;
        ClientCore& core = *rig.core;
        core.mpSetConnectionMethod(IClientCore::NETWORK);
        core.mpOnMeetingRoomNameChanged(QStringLiteral("Room 7"));
        if (established)
            core.mpOnBaseUnitConnectionEstablished();
        QSignalSpy errors(&core, &ClientCore::connectionError);
        emit core.networkConnectionManager()->connectionError(QStringLiteral("Connection refused"));
        ASSERT_EQ(errors.count(), 1) << established;
        EXPECT_EQ(errors.at(0).at(0).toString(), QStringLiteral("Connection refused"));
        EXPECT_EQ(core.mfGetMeetingRoomName().isEmpty(), !established);
        EXPECT_EQ(core.mfIsConnected(), established);
        if (!established) {
            EXPECT_EQ(core.mfGetAppState(), IClientCore::INACTIVE);
            EXPECT_FALSE(core.shouldConnect());
        }
    }
}

TEST(ClientCoreState, NetworkRoomNameSurvivesAnEmptyReport)
{
    CoreRig rig;
    rig.core->mpSetConnectionMethod(IClientCore::NETWORK);
    rig.core->mpOnMeetingRoomNameChanged(QStringLiteral("Room 1"));
    rig.core->mpOnMeetingRoomNameChanged(QString());
    EXPECT_EQ(rig.core->mfGetNameConnection(), QStringLiteral("Room 1"));
    rig.core->mpSetConnectionMethod(IClientCore::HYBRID);
    rig.core->mpOnMeetingRoomNameChanged(QStringLiteral("Room 2"));
    EXPECT_TRUE(rig.core->mfGetNameConnection().isEmpty()); // hybrid names no connection
}

// Wi-Fi flows over the scripted WLAN; the typed passphrase and passcode reach neither the log,
// nor the automation trace, nor the dump.
TEST(ClientCoreState, WiFiFlowAndSecrets)
{
    connectiontest::takeLines();
    CoreRig rig;
    ClientCore& core = *rig.core;
    rig.listBaseUnit(QStringLiteral("Room 9"), QStringLiteral("BU-9"), QStringLiteral("aa:bb:cc:00:00:09"),
                     QStringLiteral("127.0.0.1"));
    rig.wlan->setNetwork(0, "Office");
    const QString passphrase = QStringLiteral("s3cret-Passphrase-91");
    const QString passcode = QStringLiteral("8642");
    QSignalSpy verified(&core, &ClientCore::sgWiFiPasscodeVerified);

    // The passphrase comes through the prompt.
    core.mpSetPasscode(passphrase);
    core.mpOnWiFiRequirePasscodeInputed(QStringLiteral("BU-9"), false);
    EXPECT_EQ(core.mfGetAppState(), IClientCore::INACTIVE);
    core.mpOnWiFiRequirePasscodeInputed(QStringLiteral("BU-9"), true);
    EXPECT_EQ(core.mfGetConnectionMethod(), IClientCore::NONE);
    EXPECT_EQ(core.mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);

    // The computer joins the Base Unit's Wi-Fi (reported from the WLAN notification thread).
    rig.wlan->setNetwork(0, "BU-9");
    rig.wlan->reportConnectionChanged(0, "BU-9");
    ASSERT_TRUE(spinUntil([&] { return verified.count() == 1; }));
    EXPECT_EQ(verified.at(0).at(0).toString(), QStringLiteral("aa:bb:cc:00:00:09"));
    EXPECT_EQ(verified.at(0).at(1).toString(), passphrase);
    EXPECT_EQ(core.mfGetConnectionMethod(), IClientCore::NETWORK);
    EXPECT_EQ(core.mfGetAppState(), IClientCore::CONNECTINGWITHBASEUNIT);
    EXPECT_EQ(core.mfGetMeetingRoomName(), QStringLiteral("Room 9"));
    core.mpSetPasscodeForConnection(passcode);

    // The dump, plain and debug, and every log line so far.
    SSLogger::SSDebugUnit debugUnit("core");
    core.dumpState(&debugUnit);
    const QString dump = QString::fromUtf8(QJsonDocument(debugUnit.toJsonObject()).toJson());
    EXPECT_FALSE(dump.contains(passphrase));
    EXPECT_FALSE(dump.contains(passcode));
    EXPECT_FALSE(core.calls().join('\n').contains(passphrase));
    EXPECT_FALSE(core.calls().join('\n').contains(passcode));

    // A network that is no Base Unit's while connecting ends the attempt; no verification for it.
    rig.wlan->setNetwork(0, "Cafe");
    rig.wlan->reportConnectionChanged(0, "Cafe");
    ASSERT_TRUE(spinUntil([&] { return core.mfGetAppState() == IClientCore::INACTIVE; }));
    EXPECT_EQ(verified.count(), 1);

    // A Base Unit network joined without a passphrase typed for it emits nothing.
    rig.listBaseUnit(QStringLiteral("Room 5"), QStringLiteral("BU-5"), QStringLiteral("aa:bb:cc:00:00:05"),
                     QStringLiteral("127.0.0.1"));
    rig.wlan->reportConnectionChanged(0, "BU-5");
    spinFor(100);
    EXPECT_EQ(verified.count(), 1);

    rig.core.reset();
    for (const std::string& line : connectiontest::takeLines()) {
        EXPECT_EQ(line.find(passphrase.toStdString()), std::string::npos) << line;
        EXPECT_EQ(line.find(passcode.toStdString()), std::string::npos) << line;
    }
}

TEST(ClientCoreState, ButtonPathIgnoresWiFiChanges)
{
    CoreRig rig;
    rig.core->mpSetConnectionMethod(IClientCore::BUTTON);
    rig.finder->takeCalls();
    rig.core->mpOnWiFiConnectionChanged(0, "BU-1");
    EXPECT_TRUE(rig.finder->takeCalls().isEmpty());
}

TEST(ClientCoreState, LidAndSuspendRestartDiscoveryOnce)
{
    CoreRig rig;
    QSignalSpy statuses(rig.core.get(), &ClientCore::powerStatusChanged);
    using Power = system_event::PowerEventObserver;
    const QStringList restart{"clearAll", "resumeDiscovery", "startScan 0"};
    const struct {
        Power::PowerEvent event;
        QStringList calls;
    } table[] = {
        {Power::LidOpened, {}},   // not suspended: nothing
        {Power::LidClosed, {}},
        {Power::LidOpened, restart},
        {Power::LidOpened, {}},   // a second opening without a closing
        {Power::Suspending, {}},
        {Power::Resumed, restart},
        {Power::OnBattery, {}},
        {Power::OnAcPower, {}},
    };
    rig.finder->takeCalls();
    int sent = 0;
    for (const auto& row : table) {
        ASSERT_TRUE(rig.power->send(row.event));
        ++sent;
        EXPECT_EQ(rig.finder->takeCalls(), row.calls) << system_event::powerEventName(row.event);
    }
    ASSERT_EQ(statuses.count(), sent);
    EXPECT_EQ(statuses.at(5).at(0).toInt(), int(Power::Resumed));

}

TEST(ClientCoreState, BatteryAlarmNeedsAConnection)
{
    coretest::CoreOptions options;
    options.batteryStatistics = true;
    CoreRig rig(options);
    BatteryMonitor* monitor = rig.core->batteryMonitor();
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->mfGetCheckInterval(), 10000);
    rig.battery->status = {false, 5, 600};
    monitor->mpOnCheckBatteryStatus(); // alarm without a connection thread: nothing to show, no crash
    SSLogger::SSDebugUnit unit("core");
    rig.core->dumpState(&unit);
    const QJsonObject values = unitValues(unit);
    EXPECT_EQ(values.value("mvInitialBatteryPercentage").toInt(), 80);
    EXPECT_EQ(values.value("mvTimeToReachBatteryThreshold").toInt(), 0);
}

// A plain unit gets exactly the first table, in that order of keys.
TEST(ClientCoreState, PlainDumpWritesTheFirstTable)
{
    CoreRig rig;
    SSLogger::SSUnit plain("core");
    ASSERT_TRUE(rig.core->dumpState(&plain));
    const QJsonObject values = unitValues(plain);
    QStringList keys = values.keys();
    QStringList expected{"mpModerationStarted", "mvShouldConnect", "mpDeviceFinder", "mvConnectionMethod",
                         "mvBaseUnitAddress", "mvBaseUnitPort", "mvGStreamerSource", "mvMeetingRoomName", "mvSSID",
                         "mvDongleDetected", "mvIsConnectedWithDongle", "mvIsConnectedWithBaseUnit",
                         "mvOnDisplayState", "mvProtocolType", "mvBaseUnitProductName", "mvConnectionID",
                         "mvAuthenticationFailed"};
    keys.sort();
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(values.value("mvBaseUnitAddress").toString(), QStringLiteral("192.168.2.1"));
    EXPECT_EQ(values.value("mvBaseUnitPort").toInt(), 9876);
    EXPECT_FALSE(rig.core->dumpState(nullptr));

    SSLogger::SSDebugUnit debug("core");
    ASSERT_TRUE(rig.core->dumpState(&debug));
    const QJsonObject debugValues = unitValues(debug);
    EXPECT_TRUE(debugValues.contains("mvMillisecondsSinceLastConnectionCheck"));
    EXPECT_EQ(debugValues.value("mvMaximumCPULoad").toInt(), 100);
}

TEST(ClientCoreState, QueriesAnswerNeutrallyWithoutTheirObjects)
{
    CoreRig rig;
    ClientCore& core = *rig.core;
    EXPECT_EQ(core.mfIsClientUpToDate(), nullptr);
    EXPECT_EQ(core.mfIsButtonFirmwareUpToDate(), nullptr);
    EXPECT_EQ(core.mfGetDisplayResolution(0), QSize(0, 0));
    EXPECT_FALSE(core.startAutoTestLeaveRoom());
    EXPECT_FALSE(core.mpDoPerformanceTest(QStringLiteral("f")));
    EXPECT_EQ(core.mfGetLedState(), 0);
    EXPECT_EQ(core.mfGetClientVersion(), QStringLiteral("04.32.00.0013"));
    EXPECT_TRUE(core.mfGetConnectionMethodName().isEmpty());
    const std::string utc = ClientCore::mfGetUtcTimeString();
    EXPECT_EQ(utc.size(), 20u);
    EXPECT_EQ(utc.back(), 'Z');
    rig.wlan->setNetwork(0, "BU-3");
    rig.wlan->bssids["BU-3"] = "aa:00:00:00:00:03";
    EXPECT_EQ(core.mfGetCurrentSsid(), QStringLiteral("BU-3"));
    EXPECT_EQ(core.mfGetCurrentBssid(), QStringLiteral("aa:00:00:00:00:03"));
    EXPECT_EQ(ClientCore::mfGetButtonGenerationName(2), QStringLiteral("Gen4"));
    EXPECT_EQ(ClientCore::mfGetButtonGenerationName(7), QStringLiteral("Unknown"));
}

// On a display that cannot grow (Xvfb) the core installs no virtual display driver: the REST answer
// says no extended desktop, and asking for one logs why and shows one sentence; the flag stays off,
// so that no share asks for it.
TEST(ClientCoreState, ExtendedDesktopWhereNoneCanBeHad)
{
    testsupport::Xvfb xvfb("1920x1080x24");
    if (!xvfb.isRunning())
        GTEST_SKIP() << "Xvfb did not start";
    edstest::DesktopOnDisplay desktop(xvfb.display());
    connectiontest::takeLines();
    {
        CoreRig rig;
        QSignalSpy notices(rig.core.get(), &ClientCore::extendedDesktopNotice);
        EXPECT_FALSE(rig.core->mfIsVirtualDesktopSupported());
        rig.core->mpSetExtendedDesktopEnabled(true);
        ASSERT_EQ(notices.count(), 1);
        EXPECT_EQ(notices.at(0).at(0).toInt(), int(IClientCore::ExtendedDesktopUnavailable));
        EXPECT_FALSE(rig.core->mfIsExtendedDesktopEnabled());
        rig.core->mpSetExtendedDesktopEnabled(false);
        EXPECT_EQ(notices.count(), 1); // switching off is never refused
    }
    const std::vector<std::string> lines = connectiontest::takeLines();
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("Virtual display driver: none (the X server cannot make its screen larger than 1920x1080)"), 1);
    EXPECT_EQ(count("Extended desktop refused: the X server cannot make its screen larger than 1920x1080"), 1);
}

// mpExit: one exiting, the quit request 100 ms later (3000 ms once the extended desktop was on).
TEST(ClientCoreState, ExitQuitsAfterItsDelay)
{
    const struct {
        bool extendedDesktop;
        double scale;
        int expectedMs;
    } table[] = {{false, 1.0, 100}, {true, 0.1, 300}};
    for (const auto& row : table) {
        coretest::CoreOptions options;
        options.timeScale = row.scale;
        CoreRig rig(options);
        if (row.extendedDesktop) {
            rig.core->mpSetExtendedDesktopEnabled(true);
            rig.core->mpSetExtendedDesktopEnabled(false);
        }
        QSignalSpy exiting(rig.core.get(), &ClientCore::exiting);
        QElapsedTimer clock;
        QTimer::singleShot(0, rig.core.get(), [&] {
            clock.start();
            rig.core->mpExit();
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(5000);
        EXPECT_EQ(QCoreApplication::exec(), 0);
        guard.stop();
        EXPECT_GE(clock.elapsed(), row.expectedMs - 5);
        EXPECT_LT(clock.elapsed(), row.expectedMs + 1500);
        EXPECT_EQ(exiting.count(), 1);
        EXPECT_TRUE(rig.core->isExiting());
        EXPECT_EQ(rig.core->mfGetAppState(), IClientCore::INACTIVE);

        // A second request repeats the clean-up only (no second `exiting`) and asks to quit again
        // after its delay. Its quit is waited for here: left pending, it would end the next exec.
        clock.restart();
        rig.core->mpExit();
        QEventLoop again;
        QTimer::singleShot(15000, &again, [&] { again.exit(99); });
        EXPECT_EQ(again.exec(), 0) << "no quit after the second request";
        EXPECT_GE(clock.elapsed(), row.expectedMs - 5);
        EXPECT_EQ(exiting.count(), 1);
    }
}

// The local peer: "exit" only for a Button copy, after 1000 ms (scaled); other texts do nothing.
TEST(ClientCoreState, LocalPeerMessages)
{
    for (const bool buttonApp : {false, true}) {
        coretest::CoreOptions options;
        options.buttonApp = buttonApp;
        CoreRig rig(options);
        QSignalSpy exiting(rig.core.get(), &ClientCore::exiting);
        rig.core->mpOnMessageReceivedFromAnotherInstance(QStringLiteral("showStatus")); // no application object
        rig.core->mpOnMessageReceivedFromAnotherInstance(QStringLiteral("EXIT"));
        rig.core->mpOnMessageReceivedFromAnotherInstance(QStringLiteral("exit"));
        if (buttonApp)
            EXPECT_TRUE(spinUntil([&] { return exiting.count() == 1; })); // 1000 ms scaled by 0.05
        else
            spinFor(150);
        EXPECT_EQ(exiting.count(), buttonApp ? 1 : 0) << buttonApp;
        EXPECT_EQ(rig.core->calls().contains(QStringLiteral("mpExitFromCommand")), buttonApp);
    }
}

TEST(ClientCoreState, LeavingTheOriginalDesktopDropsTheLocalPeer)
{
    CoreRig rig;
    EXPECT_FALSE(rig.core->hasLocalPeer());
    rig.core->mpOnNoLongerOnOriginalDesktop();
    EXPECT_FALSE(rig.core->hasLocalPeer());
    rig.core->mpOnBackToOriginalDeskop();
    EXPECT_TRUE(rig.core->hasLocalPeer());
    rig.core->mpOnNoLongerOnOriginalDesktop();
    EXPECT_FALSE(rig.core->hasLocalPeer());
}

// The user interface mirrors each state as the user store's "Status".
TEST(ClientCoreState, StatusMirrorsTheState)
{
    testsupport::TempDir config;
    testsupport::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", config.path());
    CoreRig rig;
    UIController ui(rig.core.get(), false);
    rig.core->mpDirectConnectToBaseunitWiFi(QStringLiteral("BU-1"), QString());
    EXPECT_EQ(clientstatus::readStatus(), QStringLiteral("ConnectingWithBaseunit"));
    rig.core->mpOnBaseUnitConnectionEstablished();
    rig.core->mpOnReadyToShare();
    EXPECT_EQ(clientstatus::readStatus(), QStringLiteral("ReadyToShare"));
    rig.core->mpOnDisplayStateChanged(1);
    EXPECT_EQ(clientstatus::readStatus(), QStringLiteral("Sharing"));
    rig.core->mpSafeDisconnectFromBaseUnit();
    EXPECT_EQ(clientstatus::readStatus(), QStringLiteral("Inactive"));
    EXPECT_EQ(clientstatus::statusText(4), QStringLiteral("AuthenticationFailed"));
    EXPECT_TRUE(clientstatus::statusText(5).isEmpty());
}

} // namespace
