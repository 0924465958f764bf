// The controller's commands against the client core's own call trace, its settings pass-throughs,
// its information answers and the peripheral panel's colours.
#include "UiRig.h"

#include "settings/AboutInfo.h"
#include "core/ClientStatus.h"
#include "connection/tests/LogLines.h"
#include "ui/ConnectionErrorText.h"
#include "ui/ShareRefusalText.h"
#include "ui/UIPeripheralInfoViewHandler.h"

#include <screencast/ScreenCastEvents.h>
#include <testsupport/Process.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// The commands the controller sends; the core records more (its own steps), which are left out.
const char* const kCommands[] = {"mpConnectToBaseUnitOverNetwork", "mpSafeDisconnectFromBaseUnit",
                                 "mpSetBaseUnitAddress",           "mpResumeDiscovery",
                                 "mpSuspendDiscovery",
                                 "mpAddToDisplay",                 "mpRemoveFromDisplay",
                                 "mpPauseSharing",                 "mpSetContentSource",
                                 "mpSetPasscodeForConnection",     "mpDirectConnectToBaseunitWiFi",
                                 "mpConnectBackToOriginalWiFi",    "mpStartModeration",
                                 "mpStopModeration",               "mpSetHostFlowLayout"};

// Picks the commands out of the core's call trace, from index `from` to its end and in call order.
// Callers take `from` as calls().size() before the step they check, so set-up calls stay out. A
// call counts when it equals a name or is the name followed by a space and arguments:
// "mpPauseSharing 1" matches "mpPauseSharing", a longer name that merely begins the same does not.
// A command absent from kCommands is dropped without a word, so a new one must be added there
// before a test can see it.
QStringList commandsSince(const ClientCore& core, int from)
{
    QStringList out;
    for (const QString& call : core.calls().mid(from))
        for (const char* name : kCommands)
            if (call == QLatin1String(name) || call.startsWith(QLatin1String(name) + QLatin1Char(' ')))
                out << call;
    return out;
}

// Puts captured log lines into one text, so that a single contains() searches them together. The
// newline after each keeps a match from being made up of the end of one line and the start of the
// next.
QString joinedLines(const std::vector<std::string>& lines)
{
    QString all;
    for (const auto& line : lines)
        all += QString::fromStdString(line) + QLatin1Char('\n');
    return all;
}

} // namespace

TEST(UIControllerCommands, EachOperationSendsItsCoreCallsInOrder)
{
    // The source request for the whole desktop has an empty sourceID, where a chosen screen sends
    // its number as text. startToShare(false) is expected to send it before mpAddToDisplay, unless
    // a window was chosen first.
    const QString desktopAll = QStringLiteral(R"(mpSetContentSource {"sourceID":"","sourceType":"Desktop"})");
    struct Case {
        const char* name;
        // Left empty where a case needs no preparation. The loop tests it before the call, since
        // calling an empty std::function throws.
        std::function<void(UIController&)> before; // run first, its calls not checked
        std::function<void(UIController&)> operation;
        QStringList calls;
    } cases[] = {
        {"share the desktop when ready", {}, [](UIController& ui) { ui.startToShare(false); },
         {desktopAll, QStringLiteral("mpAddToDisplay 0")}},
        {"share after a window was chosen keeps the window",
         [](UIController& ui) { ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("4242")); },
         [](UIController& ui) { ui.startToShare(false); }, {QStringLiteral("mpAddToDisplay 0")}},
        {"share after a desktop was chosen takes the whole desktop",
         [](UIController& ui) { ui.switchContentShare(QStringLiteral("Desktop"), QStringLiteral("2")); },
         [](UIController& ui) { ui.startToShare(false); }, {desktopAll, QStringLiteral("mpAddToDisplay 0")}},
        {"show me only never changes the source", {}, [](UIController& ui) { ui.startToShare(true); },
         {QStringLiteral("mpAddToDisplay 1")}},
        {"desktop 2 keeps its id as text", {},
         [](UIController& ui) { ui.switchContentShare(QStringLiteral("Desktop"), QStringLiteral("2")); },
         {QStringLiteral(R"(mpSetContentSource {"sourceID":"2","sourceType":"Desktop"})")}},
        {"lower-case window does nothing", {},
         [](UIController& ui) { ui.switchContentShare(QStringLiteral("window"), QStringLiteral("4242")); }, {}},
        {"start a content share", {},
         [](UIController& ui) { ui.startContentShare(true, QStringLiteral("Desktop"), QStringLiteral("1")); },
         {QStringLiteral(R"(mpSetContentSource {"sourceID":"1","sourceType":"Desktop"})"),
          QStringLiteral("mpAddToDisplay 1")}},
        {"stop", {}, [](UIController& ui) { ui.stopSharing(); }, {QStringLiteral("mpRemoveFromDisplay")}},
        {"pause and resume", {},
         [](UIController& ui) {
             // Both directions go through mpPauseSharing, with 1 for pause and 0 for resume, so
             // one list of two calls checks the argument as well as the order.
             ui.pauseSharing();
             ui.resumeSharing();
         },
         {QStringLiteral("mpPauseSharing 1"), QStringLiteral("mpPauseSharing 0")}},
        {"disconnect", {}, [](UIController& ui) { ui.disconnect(); },
         {QStringLiteral("mpSafeDisconnectFromBaseUnit"), QStringLiteral("mpSetBaseUnitAddress  0"),
          QStringLiteral("mpResumeDiscovery")}},
        {"declined Wi-Fi switch disconnects without a look-up", {},
         [](UIController& ui) { ui.replyForWiFiSwitch(QStringLiteral("Atlas"), false); },
         {QStringLiteral("mpSafeDisconnectFromBaseUnit")}},
        {"accepted Wi-Fi switch joins the found SSID", {},
         [](UIController& ui) { ui.replyForWiFiSwitch(QStringLiteral("Atlas"), true); },
         {QStringLiteral("mpDirectConnectToBaseunitWiFi atlas-net")}},
        {"accepted Wi-Fi switch by SSID", {},
         [](UIController& ui) { ui.replyForWiFiSwitch(QStringLiteral("atlas-net"), true); },
         {QStringLiteral("mpDirectConnectToBaseunitWiFi atlas-net")}},
        {"Wi-Fi switch to an unknown Base Unit", {},
         [](UIController& ui) { ui.replyForWiFiSwitch(QStringLiteral("Nowhere"), true); }, {}},
        {"back to the original Wi-Fi names the SSID only", {},
         [](UIController& ui) { ui.connectBackToOrginalWifi(QStringLiteral("home"), QStringLiteral("hunter2-secret")); },
         {QStringLiteral("mpConnectBackToOriginalWiFi home")}},
        {"Base Unit list on and off", {},
         [](UIController& ui) {
             ui.startUpdatingBaseunitList();
             ui.stopUpdatingBaseunitList();
         },
         {QStringLiteral("mpResumeDiscovery"), QStringLiteral("mpSuspendDiscovery")}},
        {"left the room", {}, [](UIController& ui) { ui.leaveRoom(true); },
         {QStringLiteral("mpSafeDisconnectFromBaseUnit"), QStringLiteral("mpSetBaseUnitAddress  0"),
          QStringLiteral("mpResumeDiscovery")}},
        {"still in the room", {}, [](UIController& ui) { ui.leaveRoom(false); }, {}},
        {"moderation on and off", {},
         [](UIController& ui) {
             ui.setModerationEnabled(true);
             ui.setModerationEnabled(false);
         },
         {QStringLiteral("mpStartModeration"), QStringLiteral("mpStopModeration")}},
        {"host-flow layout without z and rect", {},
         [](UIController& ui) {
             // The expected text gives z and then the rectangle as x,y,width x height for each
             // layout in key order. layout1 becomes "2 0,0,0.5x1"; layout2 is an empty map, so its
             // missing z reads as 0 and its missing rect as 0,0,0x0.
             ui.setHostFlowLayout(QVariantMap{
                 {QStringLiteral("layout1"), QVariantMap{{QStringLiteral("z"), 2},
                                                         {QStringLiteral("rect"), QRectF(0, 0, 0.5, 1)}}},
                 {QStringLiteral("layout2"), QVariantMap()}});
         },
         {QStringLiteral("mpSetHostFlowLayout 2 0,0,0.5x1 0 0,0,0x0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig and controller per case, so that a source chosen or a connection ended in
        // one row cannot change the calls expected in the next.
        UiRig rig;
        // Gives the Wi-Fi cases something to find. "Atlas" is found by name and "atlas-net" by
        // SSID, and both must end in a join of atlas-net; "Nowhere" matches neither, so that case
        // expects no call.
        rig.core->listBaseUnit(QStringLiteral("Atlas"), QStringLiteral("atlas-net"), QStringLiteral("aa:bb:cc:dd:ee:ff"));
        UIController& ui = rig.build();
        // Must come before c.before: becoming ready resets the source to the initial one. In the
        // other order the window chosen by the second case would be forgotten, and startToShare()
        // would send the desktop request again.
        rig.setState(IClientCore::READYTOSHARE);
        if (c.before)
            c.before(ui);
        // Throws away the log lines written so far, so that the check after the operation looks at
        // the operation's own lines.
        connectiontest::takeLines();
        const int from = rig.core->core->calls().size();
        c.operation(ui);
        EXPECT_EQ(commandsSince(*rig.core->core, from), c.calls);
        // The password is passed in by one case, the return to the original Wi-Fi, yet the log is
        // searched after each. Together with that case's expected call, which holds the SSID
        // alone, this keeps the password out of both the trace and the log.
        EXPECT_FALSE(joinedLines(connectiontest::takeLines()).contains(QLatin1String("hunter2-secret")));
    }
}

TEST(UIControllerCommands, ReadyToShareResetsTheSourceToTheInitialOne)
{
    UiRig rig;
    UIController& ui = rig.build();
    ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("4242"));
    // The source kinds seen in these tests are 0 for the initial source, 1 for a desktop and 2 for
    // a window.
    EXPECT_EQ(ui.currentSourceKind(), 2);
    // Taken after the window was chosen, so its own mpSetContentSource is left out and the single
    // call expected is the reset.
    const int from = rig.core->core->calls().size();
    rig.setState(IClientCore::READYTOSHARE);
    EXPECT_EQ(ui.currentSourceKind(), 0);
    EXPECT_EQ(commandsSince(*rig.core->core, from), QStringList{QStringLiteral(R"(mpSetContentSource {"sourceType":"Init"})")});
}

// A window that no longer exists (closed between the picker's look and the choice) or a screen
// that went asks nothing of the room by any road, and says so once; a share going keeps its source.
// One that is there is shared as ever.
TEST(UIControllerCommands, AGoneSourceAsksNothingOfTheRoom)
{
    UiRig rig;
    // Entries have the form "type id", built from the same two words the share functions are
    // given. Window 77 and screen 9 count as gone; window 78 is not listed and so goes through.
    rig.goneSources = {QStringLiteral("Window 77"), QStringLiteral("Desktop 9")};
    UIController& ui = rig.build();
    rig.setState(IClientCore::READYTOSHARE);
    QSignalSpy closed(&ui, &UIController::sourceClosed);
    const struct {
        const char* name;
        std::function<void()> ask;
        QStringList calls;
        const char* told; // the sourceClosed type, "" for none
    } cases[] = {
        {"the picker's window", [&] { ui.startContentShare(false, "Window", "77"); }, {}, "Window"},
        {"the picker's screen", [&] { ui.startContentShare(false, "Desktop", "9"); }, {}, "Desktop"},
        {"the meeting's retry", [&] { ui.onUCRetryContentSharing(false, "Window", "77"); }, {}, "Window"},
        {"a window there", [&] { ui.startContentShare(false, "Window", "78"); },
         {R"(mpSetContentSource {"sourceID":78,"sourceType":"Window"})", "mpAddToDisplay 0"}, ""},
        {"switched to the gone one while sharing", [&] { ui.switchContentShare("Window", "77"); }, {}, "Window"},
    };
    // The cases share one controller and their order matters. The fourth makes window 78 the
    // source, and the fifth then asks for the gone window 77, which must leave 78 in place; the
    // kind checked after the loop rests on that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closed.clear();
        const int from = rig.core->core->calls().size();
        c.ask();
        EXPECT_EQ(commandsSince(*rig.core->core, from), c.calls);
        // *c.told is the first character, which is the terminating zero for an empty text, so such
        // a row expects no signal. This is an ASSERT because the next check reads the first entry
        // of the spy.
        ASSERT_EQ(closed.size(), *c.told ? 1 : 0);
        if (*c.told)
            EXPECT_EQ(closed.at(0).at(0).toString(), QLatin1String(c.told));
    }
    EXPECT_EQ(ui.currentSourceKind(), 2); // still the window that is there
}

// Lengths 0 and 4 get the numeric entry; any other length over the network is refused with the
// alphanumeric line, told to the user at once and the attempt ends (no minute of nothing followed
// by the watchdog's "cannot be reached"). Over the Button nothing happens at all.
TEST(UIControllerCommands, PasscodePromptOnlyForNumericCodesOverTheNetwork)
{
    // The same three calls that the "disconnect" case expects from the user's own disconnect(), so
    // a refused passcode ends the attempt by the same steps.
    const QStringList disconnects{QStringLiteral("mpSafeDisconnectFromBaseUnit"), QStringLiteral("mpSetBaseUnitAddress  0"),
                                  QStringLiteral("mpResumeDiscovery")};
    struct Case {
        int method;
        int length;
        int prompts;
        bool refused; // logged as alphanumeric, told to the user, connection ended
    } cases[] = {
        {IClientCore::NETWORK, 4, 1, false},  {IClientCore::NETWORK, 0, 1, false},
        {IClientCore::NETWORK, 6, 0, true},   {IClientCore::NETWORK, 13, 0, true},
        {IClientCore::NETWORK, -1, 0, true},  {IClientCore::BUTTON, 6, 0, false},
        {IClientCore::BUTTON, 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " length " << c.length);
        UiRig rig;
        UIController& ui = rig.build();
        // The method has to be set before the core asks for the passcode, since the same length
        // leads to different results: 6 is refused over the network and ignored over the Button.
        rig.core->core->mpSetConnectionMethod(c.method);
        QSignalSpy prompt(&ui, &UIController::sgShowNumPasscodeUI);
        QSignalSpy refusal(&ui, &UIController::sgPasscodeNotSupported);
        // Empties the log before the question, so that the "ALPHANUMERIC" line searched for below
        // can come from this case alone.
        connectiontest::takeLines();
        const int from = rig.core->core->calls().size();
        emit rig.core->core->sgAuthenticationAskForPasscode(1, c.length);
        EXPECT_EQ(refusal.count(), c.refused ? 1 : 0); // at once, before any event is handled
        // Runs pending events before counting prompts, so that a prompt arriving through the event
        // loop is counted, and a late one in a refused case would be noticed.
        QCoreApplication::processEvents();
        EXPECT_EQ(prompt.count(), c.prompts);
        EXPECT_EQ(connectiontest::anyContains(connectiontest::takeLines(), "ALPHANUMERIC type is not supported"),
                  c.refused);
        // Closes the Button rows: with no prompt, no refusal and no log line, there must be no
        // disconnect either. For an accepted network length the list is empty too, because the
        // connection has to stay up while the user types.
        EXPECT_EQ(commandsSince(*rig.core->core, from), c.refused ? disconnects : QStringList());
    }
    // What the user reads: one sentence of its own, never the unreachable one.
    const QString told = ConnectionErrorText::text(QLatin1String(ConnectionErrorText::kPasscodeNotSupported));
    EXPECT_TRUE(told.contains(QLatin1String("passcode that this client cannot take"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QLatin1String("cannot be reached")));
}

TEST(UIControllerCommands, WithoutACoreEveryCommandReportsItAndDoesNothing)
{
    // Used here for its settings; the controller under test is built by hand below, with a null
    // core. Being declared first, the rig is destroyed after the controller, which keeps the raw
    // settings pointer captured by the environment valid.
    UiRig rig;
    rig.settings->setHidden(true); // no document: it reads the core
    UIControllerEnvironment environment;
    ApplicationSettings* settings = rig.settings.get();
    environment.settings = [settings] { return settings; };
    environment.clientVersion = [] { return QStringLiteral("04.32.00.0013"); };
    environment.createTrayIcon = false;
    UIController ui(nullptr, true, nullptr, std::move(environment));
    // Qt takes a plain function pointer as message handler, so the lambda below cannot capture
    // anything; a static list is reachable without a capture. It is cleared because a static keeps
    // its content when the test is repeated in the same process.
    static QStringList messages;
    messages.clear();
    // Installed after the controller was built, so messages from its construction are not counted.
    // While it is in place, critical messages are collected and the others are dropped.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg)
                messages << text;
        });
    ui.connectByName(QStringLiteral("Atlas"));
    ui.replyForWiFiSwitch(QStringLiteral("Atlas"), true);
    ui.startToShare(false);
    ui.stopSharing();
    ui.disconnect();
    ui.replyForAuthenticationPasscode(QStringLiteral("1234"));
    ui.connectBackToOrginalWifi(QStringLiteral("home"), QStringLiteral("x"));
    // Put back before the checks. The handler is global to the process and would otherwise go on
    // collecting into the static list during later tests.
    qInstallMessageHandler(previous);
    // One message for each of the seven commands above. A command that reported twice, or returned
    // silently, would change the count, and the loop then checks that the text is the same for
    // all.
    EXPECT_EQ(messages.size(), 7);
    for (const QString& message : messages)
        EXPECT_EQ(message, QStringLiteral("mpClientCore is a nullptr"));
    // The queries need an answer even without a core: false for the host questions and an empty
    // text for the display size. They run after the handler was restored, so whether they log is
    // not part of this test.
    EXPECT_FALSE(ui.isHostRoleSupported());
    EXPECT_FALSE(ui.isHost());
    EXPECT_FALSE(ui.hasOtherHost());
    // A claim that cannot be sent must not be counted as one, so the claim count stays at 0.
    ui.requestToClaimHostRole(true);
    EXPECT_EQ(ui.claimCount(), 0);
    EXPECT_EQ(ui.getDisplaySize(0), QString());
}

TEST(UIControllerSettings, CountersFlagsAndTheirEmptyAnswers)
{
    UiRig rig;
    UIController& ui = rig.build();
    const QString guidance = QStringLiteral("ShareGuidance");
    // The limit is five showings. The question is asked before each increment, so it is answered
    // false at counts 0 to 4, and the increment returns the new count 1 to 5; after the loop the
    // same question gives true.
    for (int shown = 1; shown <= 5; ++shown) {
        EXPECT_FALSE(ui.isDialogReachMaximumCount(guidance)) << shown;
        EXPECT_EQ(ui.incrementGuidanceDisplayTimes(guidance), shown);
    }
    EXPECT_TRUE(ui.isDialogReachMaximumCount(guidance));

    ui.setConsentPopUpHistory(QStringLiteral("2026-12-01"));
    EXPECT_EQ(ui.getConsentPopUpHistory(), QStringLiteral("2026-12-01"));
    EXPECT_FALSE(ui.isFeatureNotified(QStringLiteral("HostFlow")));
    ui.setFeatureNotified(QStringLiteral("HostFlow"), true);
    EXPECT_TRUE(ui.isFeatureNotified(QStringLiteral("HostFlow")));
    ui.setLastUsedHostFlowLayout(QStringLiteral("SideBySide"));
    EXPECT_EQ(ui.getLastUsedHostFlowLayout(), QStringLiteral("SideBySide"));
    EXPECT_FALSE(ui.isAutoConnectionAllowed());
    ui.setResponseForAutoConnection(true);
    EXPECT_TRUE(ui.isAutoConnectionAllowed());

    // Firewall prompts: counted until the count is above 3, then no longer asked about.
    rig.settings->writeInt(QStringLiteral("FirewallAlertCount"), 4);
    // With the stored count at 4, which is above 3, the answer is true and the count stays 4. A
    // call that still counted would leave 5 in the settings.
    EXPECT_TRUE(ui.checkIsFirewallAllowed());
    EXPECT_EQ(rig.settings->getFirewallAlertCount(), 4);

    // Test mode silences the usage events even when the user allowed them.
    rig.userValue(QStringLiteral("UsageStatistics"), QStringLiteral("true"));
    ui.setTestMode(true);
    EXPECT_FALSE(ui.shouldSendTrackEvent());

    // Without settings: the empty answers, and writes go nowhere.
    UiRig bare;
    UIControllerEnvironment none;
    // The settings function is present but returns null, which is a different case from a function
    // that was not given at all. The controller has to test the pointer it gets back.
    none.settings = [] { return static_cast<ApplicationSettings*>(nullptr); };
    UIController& empty = bare.build(std::move(none));
    // Without a place to keep the count the increment reports -1 rather than a count of 1. The
    // maximum then reads as reached, so a caller that asks first does not keep showing a dialog
    // whose showings cannot be counted.
    EXPECT_EQ(empty.incrementGuidanceDisplayTimes(guidance), -1);
    EXPECT_TRUE(empty.isDialogReachMaximumCount(guidance));
    EXPECT_FALSE(empty.isFeatureNotified(QStringLiteral("HostFlow")));
    EXPECT_TRUE(empty.getWindowPositionInfo().isEmpty());
    EXPECT_FALSE(empty.checkIsFirewallAllowed());
    EXPECT_EQ(empty.getLastUsedHostFlowLayout(), QString());
}

TEST(UIControllerSettings, AButtonClientNeverTouchesAutoConnection)
{
    UiRig rig;
    rig.userValue(QStringLiteral("AutoConnection"), QStringLiteral("true"));
    UIControllerEnvironment environment;
    environment.isAppFromButton = [] { return true; };
    UIController& ui = rig.build(std::move(environment));
    // The stored value is "true", so this false can come from the Button check alone and not from
    // a default.
    EXPECT_FALSE(ui.isAutoConnectionAllowed());
    ui.setResponseForAutoConnection(false);
    // Proves that the false passed to setResponseForAutoConnection() was not written. The fallback
    // given to readBool() is false, so the check passes only if the stored true is still there; a
    // removed key would fail too.
    EXPECT_TRUE(rig.settings->readBool(QStringLiteral("AutoConnection"), false));
    EXPECT_TRUE(ui.checkIsFirewallAllowed());
}

TEST(UIControllerInformation, TextsOfStatesModesAndDisplays)
{
    // The position in the list is the state number. Index 10 lies one past the last named state,
    // "ButtonBusy" at 9, and with -1 below it checks both ends of the range: numbers outside it
    // read as "Unknown" instead of running off a table.
    const QStringList led{"Unknown", "Error", "Sharing", "ReadyToShare", "Connecting", "ButtonPressedWhileConnecting",
                          "PairingAndUpdatingOnGoing", "PairingAndUpdatingReady", "WaitingForClientToBeStarted",
                          "ButtonBusy", "Unknown"};
    for (int state = 0; state < led.size(); ++state)
        EXPECT_EQ(UIController::ledStateText(state), led.at(state)) << state;
    EXPECT_EQ(UIController::ledStateText(-1), QStringLiteral("Unknown"));

    // The order of the decisions shows in the rows: not connected gives an empty text whatever the
    // method; Button and hybrid give "Button"; for the network method the Base Unit's own Wi-Fi
    // decides between "AP" and "CNI".
    struct Mode {
        bool connected;
        int method;
        bool onBaseUnitWiFi;
        const char* text;
    } modes[] = {
        {false, IClientCore::NETWORK, true, ""},     {false, IClientCore::BUTTON, false, ""},
        {true, IClientCore::BUTTON, false, "Button"}, {true, IClientCore::HYBRID, true, "Button"},
        {true, IClientCore::NETWORK, true, "AP"},     {true, IClientCore::NETWORK, false, "CNI"},
    };
    for (const Mode& m : modes)
        EXPECT_EQ(UIController::connectionModeText(m.connected, m.method, m.onBaseUnitWiFi), QLatin1String(m.text))
            << m.connected << " " << m.method << " " << m.onBaseUnitWiFi;

    UiRig rig;
    UIController& ui = rig.build();
    EXPECT_EQ(ui.getConnectionMode(), QString()); // not connected
    // Displays are reported under the ids "1" and "2", but getDisplaySize() takes a position
    // counted from 0. Position 1 is therefore the second display, 3840x2160.
    rig.core->core->displayInfoReceived(QStringLiteral("1"), 1920, 1080);
    rig.core->core->displayInfoReceived(QStringLiteral("2"), 3840, 2160);
    EXPECT_EQ(ui.getNumberOfDisplays(), QStringLiteral("2"));
    EXPECT_EQ(ui.getDisplaySize(1), QStringLiteral("3840x2160"));
    // A position past the last display gives "0x0", which differs from the empty text returned
    // when there is no core.
    EXPECT_EQ(ui.getDisplaySize(5), QStringLiteral("0x0"));
    EXPECT_FALSE(ui.isSingleDisplay());
    EXPECT_FALSE(ui.isMSWhiteboardInstalled());
    EXPECT_FALSE(ui.isAudioInputMuted());
    EXPECT_FALSE(ui.isPeripheralOccupied());
    // These answers depend on the machine running the test, so the name is checked for being
    // present and the system type for being one of the three possible texts.
    const QVariantMap os = ui.getOSInfos();
    EXPECT_FALSE(os.value(QStringLiteral("osName")).toString().isEmpty());
    EXPECT_TRUE(QStringList({"32-bit", "64-bit", "UNKNOWN"}).contains(os.value(QStringLiteral("systemType")).toString()));
}

TEST(UIControllerInformation, HashedSerialNumberMatchesAnIndependentHash)
{
    UiRig rig;
    UIController& ui = rig.build();
    const std::string python = testsupport::findProgram("python3");
    // A machine without python3 fails the test rather than skipping it, so a missing reference
    // cannot pass for a match.
    ASSERT_FALSE(python.empty());
    // Beside plain digits, the list has an unset serial number, which must still give a hash and
    // not an empty answer, and one with a letter outside ASCII. That last one fixes the encoding:
    // the reference hashes the UTF-8 bytes, and "ü" has different bytes in Latin-1.
    for (const QString& serial : {QString(), QStringLiteral("1863552437"), QStringLiteral("Zürich-07")}) {
        // The number is changed on the same controller in each round, so a hash kept from the
        // round before would fail the comparison.
        rig.core->core->mfGetAboutInfo().setBaseUnitSerialNumber(serial);
        const testsupport::ProcessResult reference = testsupport::runProcess(
            python, {"-c", "import hashlib,sys; print(hashlib.sha256(sys.stdin.buffer.read()).hexdigest())"},
            serial.toStdString());
        ASSERT_EQ(reference.exitCode, 0) << reference.error;
        // Python's print() ends its output with a newline, so one is added to the controller's
        // text instead of trimming the reference. The digits a to f must be lower case, as
        // hexdigest() writes them.
        EXPECT_EQ(ui.getHashedBaseUnitSerialNumber().toStdString() + "\n", reference.output) << serial.toStdString();
    }
}

TEST(UIControllerInformation, DriverVersionsAndConferencingModels)
{
    UiRig rig;
    UIControllerEnvironment environment;
    // Stands in for the machine's driver look-up, so the versions are known in advance. The map
    // goes from a number to a pair of texts: 1 holds the conference bus driver and 4 the Button's.
    environment.driverInfo = [] {
        return std::map<int, std::pair<QString, QString>>{{1, {QStringLiteral("1.2.3"), QStringLiteral("2026-01-02")}},
                                                          {4, {QStringLiteral("9.0"), QString()}},
                                                          {7, {QStringLiteral("x"), QStringLiteral("y")}}};
    };
    UIController& ui = rig.build(std::move(environment));
    EXPECT_EQ(ui.getAppBasedConfBusDriverVersion(), QStringLiteral("1.2.3"));
    // The map has no entry for the speaker driver, and the answer is then an empty text.
    EXPECT_EQ(ui.getAppBasedConfSpeakerDriverVersion(), QString());
    EXPECT_EQ(ui.getButtonDriverVersion(), QStringLiteral("9.0"));
    // Three entries go in and two come out, so the table is not a plain copy of what the look-up
    // returned.
    EXPECT_EQ(ui.driverTable().size(), 2u);

    // The product name is changed on one controller and asked about again, so the answer must be
    // worked out from the current name. TK-4, TK-6 and TK-9 support conferencing; TK-2 and a name
    // not yet known do not.
    for (const char* model : {"TK-4", "TK-6", "TK-9", "TK-2", ""}) {
        rig.core->core->mfGetAboutInfo().setBaseUnitProductName(QString::fromLatin1(model));
        const bool conferencing = QStringList{"TK-4", "TK-6", "TK-9"}.contains(QString::fromLatin1(model));
        EXPECT_EQ(ui.isConferencingSupported(), conferencing) << model;
    }
}

TEST(UIControllerInformation, ModerationSupportedTruthTable)
{
    // moderationSupported = supported and (enabled or cannot connect or not started).
    UiRig rig;
    UIController& ui = rig.build();
    EXPECT_FALSE(ui.moderationSupported()); // the module was never negotiated
    // The negotiation is what makes "supported" true. Before it the answer was false, although
    // moderation had not started then either.
    rig.core->core->mpOnModerationModuleNegotiated();
    // The right side is the rule with "supported" already true, worked out from the core's own
    // answers. It would also hold if both sides were false, which is why the next check fixes the
    // value itself.
    EXPECT_EQ(ui.moderationSupported(), !rig.core->core->mfCanConnect() || !rig.core->core->moderationStarted() ||
                                            rig.core->core->mfIsModerationEnabled());
    EXPECT_TRUE(ui.moderationSupported()); // moderation has not started
    // The window reads what the core decided: on only where an extended desktop can be had.
    EXPECT_TRUE(ui.setExtendedDesktopEnabled(true));
    // Whether an extended desktop can be had depends on the machine, so the result is compared
    // with the core's answer instead of a fixed value. The setter's return of true therefore does
    // not mean that the extended desktop is now on.
    EXPECT_EQ(ui.extendedDesktopEnabled(), rig.core->core->mfIsVirtualDesktopSupported());
    EXPECT_TRUE(ui.setExtendedDesktopEnabled(false));
    EXPECT_FALSE(ui.extendedDesktopEnabled());
}

TEST(UIPeripheralInfoViewHandler, StatesFollowWhatTheRoomReports)
{
    using Handler = client::UIPeripheralInfoViewHandler;
    Handler handler;
    // The signals go into one list in the order they arrive, so the comparisons below check their
    // order and that nothing extra was sent: camera, speaker, microphone and then the panel.
    QStringList seen;
    QObject::connect(&handler, &Handler::roomDockCameraStatus, [&seen](QString c) { seen << "camera " + c; });
    QObject::connect(&handler, &Handler::roomDockSpeakerStatus, [&seen](QString c) { seen << "speaker " + c; });
    QObject::connect(&handler, &Handler::roomDockMicrophoneStatus, [&seen](QString c) { seen << "microphone " + c; });
    QObject::connect(&handler, &Handler::peripheralModelName, [&seen](QString n) { seen << "name " + n; });
    QObject::connect(&handler, &Handler::showPeripheralInfoView,
                     [&seen](bool c, bool s, bool m) { seen << QStringLiteral("show %1%2%3").arg(c).arg(s).arg(m); });
    // Returns what was recorded since the last call and empties the list, so each comparison
    // covers a single step.
    auto take = [&seen] {
        QStringList out = seen;
        seen.clear();
        return out;
    };

    // Dock not in use: nothing but the hidden panel, whatever the devices say.
    handler.onRoomDockStatusUpdated(false, true, true, true, true, true);
    EXPECT_EQ(take(), (QStringList{"show 000", "name "}));

    // Names: microphone first, then speaker, then camera; 19 characters are cut to 18 and "...".
    handler.onPeripheralInfoUpdated(true, true, true, "Camera", "Room Speaker 19 chr", "");
    // The microphone's name is empty, so the speaker's is used although the microphone is present.
    // "Room Speaker 19 chr" has 19 characters, one too many, and is cut to "Room Speaker 19 ch"
    // plus three dots.
    EXPECT_EQ(take(), (QStringList{"show 111", "name Room Speaker 19 ch..."}));
    // A name of exactly 18 characters stays whole. The speaker is reported absent here, which
    // shows as the middle 0 in "show 101".
    handler.onPeripheralInfoUpdated(true, false, true, "Camera", "Speaker", "Room Mic 18 chars.");
    EXPECT_EQ(take(), (QStringList{"show 101", "name Room Mic 18 chars."}));
    handler.onPeripheralInfoUpdated(false, false, false, "", "", "");
    // With no device left the panel is hidden and no name is sent at all, unlike the empty name
    // sent for the unused dock above.
    EXPECT_EQ(take(), QStringList{"show 000"});
    // Makes all three devices present for the steps that follow; their "show 111" comes from this
    // report. The signals it sends are taken and dropped, so the first case starts with an empty
    // list.
    handler.onPeripheralInfoUpdated(true, true, true, "Cam", "Spk", "Mic");
    take();

    // The steps run in order on one handler and build on each other. A dock report gives, in this
    // order: dock in use, camera, speaker and microphone active, speaker muted, microphone muted.
    // A host event carries no device state, so its colours come from the last report. In the first
    // case the microphone is idle, so it stays white after the claim request, while the camera
    // turns green and the muted speaker red.
    struct Case {
        const char* name;
        std::function<void()> step;
        QStringList expected;
    } cases[] = {
        // What the room reports, as it is: no laptop holds the room, so nothing is "the room's host's",
        // and the muted speaker is muted.
        {"in use with no host", [&] { handler.onRoomDockStatusUpdated(true, true, true, false, true, false); },
         {"camera inUse", "speaker muted", "microphone white", "show 111"}},
        {"the microphone muted with no host", [&] { handler.onRoomDockStatusUpdated(true, true, false, true, false, true); },
         {"camera inUse", "speaker white", "microphone muted", "show 111"}},
        {"back to the first report", [&] { handler.onRoomDockStatusUpdated(true, true, true, false, true, false); },
         {"camera inUse", "speaker muted", "microphone white", "show 111"}},
        {"claim request gives the host role",
         [&] { handler.onHostFlowEventNotified(ClientCore::ClaimHostRequest, QVariantMap()); },
         {"camera green", "speaker red", "microphone white", "show 111"}},
        {"speaker unmuted", [&] { handler.onRoomDockStatusUpdated(true, true, true, true, false, true); },
         {"camera green", "speaker green", "microphone red", "show 111"}},
        {"another laptop claimed: all grey, even idle devices",
         [&] { handler.onHostFlowEventNotified(ClientCore::HostRoleHasBeenClaimed, QVariantMap()); },
         {"camera grey", "speaker grey", "microphone grey"}},
        {"while another laptop holds the room: in use is its host's, muted stays muted",
         [&] { handler.onRoomDockStatusUpdated(true, true, true, true, false, true); },
         {"camera grey", "speaker grey", "microphone muted", "show 111"}},
        {"a rejected claim result still marks the host role",
         [&] {
             handler.onHostFlowEventNotified(ClientCore::ClaimHostResult,
                                             QVariantMap{{QStringLiteral("Result"), QStringLiteral("RejectedNotAllowed")}});
         },
         {"camera green", "speaker green", "microphone red", "show 111"}},
        {"after reInit nobody is known to hold the room", [&] {
             // reInit() sends nothing itself: the four signals expected belong to the dock report
             // after it. With the holder forgotten, active devices read "inUse" again, neither
             // green nor grey.
             handler.reInit();
             handler.onRoomDockStatusUpdated(true, false, true, true, false, false);
         },
         {"camera white", "speaker inUse", "microphone inUse", "show 111"}},
        {"another laptop claimed after reInit", [&] {
             // Seven signals from two calls. The event turns all three grey, even the idle camera,
             // and does not touch the panel; the report that follows sets the idle camera back to
             // white, keeps the two active devices grey and shows the panel.
             handler.onHostFlowEventNotified(ClientCore::HostRoleHasBeenClaimed, QVariantMap());
             handler.onRoomDockStatusUpdated(true, false, true, true, false, false);
         },
         {"camera grey", "speaker grey", "microphone grey", "camera white", "speaker grey", "microphone grey", "show 111"}},
        {"unknown event", [&] { handler.onHostFlowEventNotified(ClientCore::HostFlowEvent(7), QVariantMap()); }, {}},
    };
    // The last case passes event number 7, which the handler does not know. Its list is empty, so
    // an unknown event must not even repeat the current colours.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        EXPECT_EQ(take(), c.expected);
    }
}

// A share the room refuses is told in one sentence with the room's reason, whatever the code; what
// is no refusal (an end, the room's general "not shown", the client's own data connection, the
// second stream) tells nothing. The sentence stays until another share is asked for, one is shown,
// the person stops, or the session ends.
TEST(UIControllerShareRefusal, EveryRefusalIsToldWithTheRoomsReasonUntilTheNextShare)
{
    UiRig rig;
    UIController& ui = rig.build();
    rig.setState(IClientCore::READYTOSHARE);
    QSignalSpy changed(&ui, &UIController::shareRefusalChanged);
    // Sends what the core sends when a stream is not shown. The cast lets numbers through that
    // have no name in the enum, such as 4242, which a newer room could report.
    const auto refuse = [&rig](client::StreamType stream, int code) {
        emit rig.core->core->sgIsNotOnDisplay(stream, Protocol::ErrorCodes(code));
    };
    // The rows with an empty sentence are as important as the others: 0, 1000 and 10001 on the
    // content stream, and 3003 on the second stream, although 3003 on the content stream is a
    // refusal. 10000 lies right beside the silent 10001 and is still told, with its number.
    const struct {
        client::StreamType stream;
        int code;
        QString sentence;
    } rows[] = {
        {client::Content, 3002, "The room display is full. Ask someone to stop sharing first."},
        {client::Content, 3003, "The room did not show your share: \"Sharing not allowed\"."},
        {client::Content, 3004, "The room did not show your share: \"Update in progress\"."},
        {client::Content, 3005, "No display is attached to the Base Unit."},
        {client::Content, 3006, "The room did not show your share: \"Wired fallback in use\"."},
        {client::Content, 3001, "The room did not show your share: \"Layout option not supported\"."},
        {client::Content, 6003, "The room did not show your share: \"Moderator already exists\"."},
        {client::Content, 4242,
         "The room did not show your share, for a reason this version of Lumaportal does not know (code 4242)."},
        {client::Content, 10000,
         "The room did not show your share, for a reason this version of Lumaportal does not know (code 10000)."},
        {client::Content, 0, ""},
        {client::Content, 1000, ""},
        {client::Content, 10001, ""},
        {client::TalkingHeads, 3003, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        ui.stopSharing(); // nothing told before
        refuse(row.stream, row.code);
        EXPECT_EQ(ui.shareRefusal(), row.sentence);
        // The condition is needed because text() also has sentences for codes that tell nothing
        // here, as the checks on 1000 and 10001 below show. For a real refusal the controller has
        // to pass on exactly that text.
        if (row.stream == client::Content && ShareRefusalText::isRefusal(row.code))
            EXPECT_EQ(ShareRefusalText::text(row.code), row.sentence);
    }
    // 1000 and 10001 are refusals only where the core tells them as such (shareRefused): then
    // they have sentences of their own.
    EXPECT_EQ(ShareRefusalText::text(1000), QStringLiteral("The room did not show your share."));
    // The sentence for 10001 takes the room's name as a second argument, which the other codes are
    // asked for without.
    EXPECT_EQ(ShareRefusalText::text(10001, QStringLiteral("Huddle")),
              QStringLiteral("Your share did not start: its picture could not reach Huddle."));
    EXPECT_EQ(ShareRefusalText::text(0), QString());
    const QString told = QStringLiteral("The room did not show your share: \"Sharing not allowed\".");
    const struct {
        const char* name;
        std::function<void()> step;
    } clears[] = {
        {"another share asked for", [&ui] { ui.startToShare(false); }},
        {"the room shows one", [&rig] { emit rig.core->core->sgIsOnDisplay(client::Content); }},
        {"the person stops", [&ui] { ui.stopSharing(); }},
        {"the session ends", [&rig] { rig.setState(IClientCore::INACTIVE); }},
    };
    // Each round sets the state to ready again, because the last step leaves the client inactive
    // and the refusal has to start from the same place. The ASSERT makes sure that there is a
    // sentence to clear; without it an empty text at the end would prove nothing.
    for (const auto& clear : clears) {
        SCOPED_TRACE(clear.name);
        rig.setState(IClientCore::READYTOSHARE);
        refuse(client::Content, 3003);
        ASSERT_EQ(ui.shareRefusal(), told);
        // The refusal has just sent the same signal, so the spy is emptied here. The count of 1
        // then belongs to the clearing step, which must not announce the change twice.
        changed.clear();
        clear.step();
        EXPECT_EQ(ui.shareRefusal(), QString());
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST(UIControllerStates, EachStateWritesItsStatusAndPowerEventsTheirTexts)
{
    UiRig rig;
    UIController& ui = rig.build();
    // State 7 is none of the named states and writes an empty status, so the text of the state
    // before it does not linger. Of the six rows, becoming ready is the one that resets the
    // source.
    struct Case {
        int state;
        const char* status;
        int sourceKindAfter; // after a window was chosen before the change
    } cases[] = {
        {IClientCore::CONNECTINGWITHBASEUNIT, "ConnectingWithBaseunit", 2},
        {IClientCore::READYTOSHARE, "ReadyToShare", 0},
        {IClientCore::SHARING, "Sharing", 2},
        {IClientCore::AUTHENTICATIONFAILED, "AuthenticationFailed", 2},
        {IClientCore::INACTIVE, "Inactive", 2},
        {7, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Chosen anew in each round. The ready row sets the kind back to 0, and without this line
        // the rows after it would start from 0 and not from a window.
        ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("4242"));
        rig.setState(IClientCore::ApplicationState(c.state));
        EXPECT_EQ(clientstatus::readStatus(), QLatin1String(c.status));
        EXPECT_EQ(ui.currentSourceKind(), c.sourceKindAfter);
    }

    // Seven event numbers go in and four texts come out, so three of them must send no signal, not
    // even one with an empty text.
    QSignalSpy power(&ui, &UIController::powerStateChangedNotify);
    for (int event = 0; event <= 6; ++event)
        ui.onPowerStatusChanged(event);
    QStringList texts;
    for (const QList<QVariant>& signal : power)
        texts << signal.at(0).toString();
    EXPECT_EQ(texts, (QStringList{"PowerUnplugged", "LidOpened", "SystemSuspended", "SystemResumed"}));
}

TEST(UIControllerMeetings, SharingDetectionsReachTheViewOnlyWhenTheyShould)
{
    // `type` is the detection's number, which covers both the application and the kind of window:
    // 2 is a Teams share, 3 a Teams pop-up and 5 a Zoom share. The window id is 77 throughout.
    struct Case {
        const char* name;
        int type;
        bool ownWindow;
        bool sharing;
        bool hostFlowUser;
        bool userTriggered;
        QString toolVersion; // detected before, "" = none
        QStringList emitted; // "type tool id"
        bool linked;
        bool roomView;
    } cases[] = {
        {"Teams share", 2, false, false, false, true, "", {"Window  77"}, true, false},
        {"Teams share names the detected version", 2, false, false, false, true, "1.7.00", {"Window 1.7.00 77"}, true, false},
        {"Zoom share", 5, false, false, false, true, "1.7.00", {"Window zoom 77"}, true, false},
        {"while sharing", 2, false, true, false, true, "", {}, false, false},
        {"own window while sharing", 5, true, true, false, true, "", {"Roomview zoom 77"}, false, true},
        {"Teams pop-up, not a host-flow user", 3, false, false, false, true, "", {}, false, false},
        {"Teams pop-up, host-flow user", 3, false, false, true, true, "", {"Window  77"}, true, false},
        {"not triggered by the user", 1, false, false, true, false, "", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRig rig;
        UIController& ui = rig.build();
        const bool own = c.ownWindow;
        // Replaces the look at real windows with the row's answer, so the test needs no window of
        // its own. The flag is captured by value.
        ui.setOwnWindowCheck([own](qlonglong) { return own; });
        ui.setHostFlowUser(c.hostFlowUser);
        // The detected version shows in the Teams row, where it takes the place of the tool's
        // name. Without one that place is empty, which gives the two spaces in "Window  77"; the
        // Zoom row says "zoom" although a version was set.
        if (!c.toolVersion.isEmpty())
            ui.onUCToolVersionDetected(c.toolVersion.toStdString());
        rig.setState(c.sharing ? IClientCore::SHARING : IClientCore::READYTOSHARE);
        QStringList emitted;
        QObject::connect(&ui, &UIController::ucTriggeredShare, [&emitted](QString type, QString tool, qlonglong id) {
            emitted << QStringLiteral("%1 %2 %3").arg(type, tool).arg(id);
        });
        // The signal is read straight after this call, with no events processed in between, so the
        // detection has to be handled within the call.
        ui.onUCSharingDetected(c.type, 77, "Window", c.userTriggered);
        EXPECT_EQ(emitted, c.emitted);
        EXPECT_EQ(ui.isUCLinked(), c.linked);
        EXPECT_EQ(ui.isRoomViewShared(), c.roomView);
        // The window id is kept in the handler even in the rows that send no signal.
        // shareUCMeetingIfPossible() works from the handler's source, so a share held back now can
        // still be offered later.
        EXPECT_EQ(ui.hostFlowHandler().getContentSourceId(), 77);
    }
}

TEST(UIControllerMeetings, UnsharingMeetingsAndSwitches)
{
    UiRig rig;
    UIController& ui = rig.build();
    // Window 5 plays the client's own window; the other ids used below count as foreign.
    ui.setOwnWindowCheck([](qlonglong window) { return window == 5; });
    rig.setState(IClientCore::READYTOSHARE);
    QStringList unshares;
    QObject::connect(&ui, &UIController::ucTriggeredUnshare, [&unshares](QString type, QString app, qlonglong id) {
        unshares << QStringLiteral("%1 %2 %3").arg(type, app).arg(id);
    });

    // While the room's view runs: "Roomview" only after our own window was shared.
    rig.view->started = true;
    // The room's view is running, so ending the share of window 77 sends nothing. After window 5
    // has been shared, the end of that share gives "Roomview teams 5", the one entry expected.
    ui.onUCUnsharingDetected(2, 77, "Window");
    ui.onUCSharingDetected(2, 5, "Window", true);
    ui.onUCUnsharingDetected(2, 5, "Window");
    EXPECT_EQ(unshares, QStringList{"Roomview teams 5"});
    unshares.clear();

    // Without it: the desktop as "Desktop" 0 for a linked share, a window for a host-flow user.
    rig.view->started = false;
    // The link lets the first desktop report through and is used up by it, so the second one,
    // equal in its arguments, sends nothing. The window 31 report has no link either and passes
    // because the user is a host-flow user by then.
    ui.setUCLinked(true);
    ui.onUCUnsharingDetected(1, 0, "Desktop");
    ui.onUCUnsharingDetected(1, 0, "Desktop"); // not linked any more
    ui.setHostFlowUser(true);
    ui.onUCUnsharingDetected(5, 31, "Window");
    EXPECT_EQ(unshares, (QStringList{"Desktop webex 0", "Window zoom 31"}));
    EXPECT_FALSE(ui.isUCLinked());

    // A switch follows the meeting application for a host-flow user: the window becomes the source.
    const int from = rig.core->core->calls().size();
    // The trace holds the new source alone, with no mpAddToDisplay: a switch changes what would be
    // shown and does not itself ask the room to show it.
    ui.onUCSwitchSharingDetected(2, 4242, "Window", false);
    EXPECT_EQ(commandsSince(*rig.core->core, from),
              QStringList{QStringLiteral(R"(mpSetContentSource {"sourceID":4242,"sourceType":"Window"})")});

    // Meetings: one notice per meeting, the handler keeps the meeting window.
    QSignalSpy meeting(&ui, &UIController::isInUCMeetingChanged);
    QSignalSpy meetingWindow(&ui, &UIController::ucMeetingSourceIdChanged);
    // The same meeting is reported twice and must be announced once. The ASSERT on the count also
    // guards the read of the first entry after it.
    ui.onUCStartMeetingDetected(4, 900, "uia", "teams", 1033, "11");
    ui.onUCStartMeetingDetected(4, 900, "uia", "teams", 1033, "11");
    ASSERT_EQ(meeting.count(), 1);
    EXPECT_EQ(meeting.at(0).at(0).toString(), QStringLiteral("Microsoft Teams"));
    EXPECT_TRUE(ui.isInUCMeeting());
    ui.onUCStopMeetingDetected(4, 900);
    EXPECT_EQ(meeting.count(), 2);
    // The end of a meeting uses the same signal as its start, with an empty application name.
    EXPECT_EQ(meeting.at(1).at(0).toString(), QString());
    EXPECT_FALSE(ui.isInUCMeeting());
    EXPECT_EQ(meetingWindow.count(), 2); // 900, then 0

    // shareUCMeetingIfPossible: only with a detected source, and never while sharing.
    QSignalSpy shares(&ui, &UIController::ucTriggeredShare);
    ui.onUCUnsharingDetected(2, 4242, "Window"); // forgets the switched source
    ui.shareUCMeetingIfPossible();
    EXPECT_EQ(shares.count(), 0);
    ui.hostFlowHandler().setContentSourceType(QStringLiteral("Window"));
    // Puts a detected window into the handler by hand, in place of the source that the unshare
    // report above has just cleared.
    ui.hostFlowHandler().setContentSourceId(12);
    rig.setState(IClientCore::SHARING);
    ui.shareUCMeetingIfPossible();
    EXPECT_EQ(shares.count(), 0);
    // The window 12 set before the share is still there once the client is ready again. Becoming
    // ready resets the controller's own source, but must leave the handler's detected one alone,
    // or the offer would have nothing to share.
    rig.setState(IClientCore::READYTOSHARE);
    ui.shareUCMeetingIfPossible();
    ASSERT_EQ(shares.count(), 1);
    EXPECT_EQ(shares.at(0).at(2).toLongLong(), 12);

    // The handler's detections reach these slots.
    ui.setOwnWindowCheck([](qlonglong) { return false; });
    // Sent from the handler instead of calling the slot, so this checks the connection that the
    // controller makes itself. The count goes from 1 to 2, and the tool's name shows that the Zoom
    // number was translated.
    emit ui.hostFlowHandler().sharingDetected(meetingia::IUCAppDetector::Zoom, 66, "Window", true);
    ASSERT_EQ(shares.count(), 2);
    EXPECT_EQ(shares.at(1).at(1).toString(), QStringLiteral("zoom"));

    // The two functions have different answers for a number they do not know: ucAppName() says
    // "unknown", officialUCAppName() gives an empty text. 6 is known to the second and not to the
    // first.
    EXPECT_EQ(UIController::officialUCAppName(6), QStringLiteral("Zoom"));
    EXPECT_EQ(UIController::ucAppName(6), QStringLiteral("unknown"));
    EXPECT_EQ(UIController::officialUCAppName(9), QString());
}

TEST(UIControllerHostFlow, TheDocumentsDefaultLayoutReachesTheCoreAndTheSettings)
{
    for (const char* document : {"LARGE", "MINI"}) {
        SCOPED_TRACE(document);
        UiRig rig;
        rig.userValue(QStringLiteral("UIVersion"), QString::fromLatin1(document));
        UIController& ui = rig.build();
        // The layout function lives in the QML document, so a document that failed to load would
        // make the calls below fail for the wrong reason.
        ASSERT_TRUE(ui.documentLoaded());
        const int from = rig.core->core->calls().size();
        EXPECT_TRUE(ui.invokeQMLFunction(QStringLiteral("hostFlowLayoutView"), QStringLiteral("applyDefaultLayout")));
        // The first layout has z 0 and the left half, x from 0 and width 0.5; the second has z 1
        // and starts at 0.5. Both use the full height. The two documents must send the same call.
        EXPECT_EQ(commandsSince(*rig.core->core, from),
                  QStringList{QStringLiteral("mpSetHostFlowLayout 0 0,0,0.5x1 1 0.5,0,0.5x1")});
        EXPECT_EQ(ui.getLastUsedHostFlowLayout(), QStringLiteral("SideBySide"));
        // Only a host-flow user on a single room display reports the layout as the display mode.
        EXPECT_EQ(ui.getDisplayMode(), QString());
        ui.setHostFlowUser(true);
        EXPECT_EQ(ui.getDisplayMode(), QStringLiteral("DualDisplay"));
    }
}

TEST(UIControllerPrompts, AnswersOfTheLeaveRoomAndMeetingPromptsReachTheCore)
{
    UiRig rig;
    UIController& ui = rig.build();
    ASSERT_TRUE(ui.documentLoaded());
    rig.setState(IClientCore::READYTOSHARE);

    // The meeting application holds a meeting: "Share" puts its window on the room display.
    ui.hostFlowHandler().setContentSourceType(QStringLiteral("Window"));
    ui.hostFlowHandler().setContentSourceId(12);
    // Raises the prompt by sending the controller's signal directly. No detection runs in this
    // test, so the source set in the handler just above is what "Share" will use.
    emit ui.isInUCMeetingChanged(QStringLiteral("Microsoft Teams"), QStringLiteral("uia"), QStringLiteral("teams"), 1033,
                                 QStringLiteral("11"));
    int from = rig.core->core->calls().size();
    // Presses the dialog's button as the document does, with the name of the prompt that is being
    // answered. The same button serves the leave-room prompt below, so this name decides what
    // happens.
    ASSERT_TRUE(ui.invokeQMLFunction(QStringLiteral("userDialog"), QStringLiteral("rightBtnClicked"),
                                     Q_ARG(QString, QStringLiteral("meetingOffer"))));
    EXPECT_EQ(commandsSince(*rig.core->core, from),
              (QStringList{QStringLiteral(R"(mpSetContentSource {"sourceID":12,"sourceType":"Window"})"),
                           QStringLiteral("mpAddToDisplay 0")}));
    EXPECT_TRUE(ui.isUCLinked());

    // "No, I am here" keeps the connection; "Disconnect" ends it.
    emit ui.userExitMotionDetected();
    from = rig.core->core->calls().size();
    ASSERT_TRUE(ui.invokeQMLFunction(QStringLiteral("userDialog"), QStringLiteral("leftBtnClicked")));
    EXPECT_EQ(commandsSince(*rig.core->core, from), QStringList());
    emit ui.userExitMotionDetected();
    ASSERT_TRUE(ui.invokeQMLFunction(QStringLiteral("userDialog"), QStringLiteral("rightBtnClicked"),
                                     Q_ARG(QString, QStringLiteral("leaveRoom"))));
    // value(0) returns an empty text for an empty list, so a disconnect that sends nothing fails
    // the comparison instead of ending the run. The calls that follow a disconnect are checked in
    // the command table.
    EXPECT_EQ(commandsSince(*rig.core->core, from).value(0), QStringLiteral("mpSafeDisconnectFromBaseUnit"));
}

// The capture's reports: a window that cannot be captured brings back the source before it (no
// second request to be shown), or takes back a share that had no source before; a report for a
// window chosen earlier changes nothing; a lost source ends the share; a minimized window is told
// once until it delivers again; frame reports reach no one.
TEST(UIControllerCommands, CaptureReportsOfTheChosenSource)
{
    // Builds the report as the core passes it on, a JSON text. The id is sent as text here,
    // although the source request for a window carries it as a number.
    const auto notCapturable = [](const char* id) {
        return QStringLiteral(R"({"SourceID":"%1","SourceType":"Window","type":"onSourceNotCapturable"})")
            .arg(QLatin1String(id));
    };
    const QString lost = QStringLiteral(R"({"type":"onSourceLost"})");
    // A loss with a reason is told by shareCaptureFailed with that number, a loss without one by
    // sharedSourceLost with the source kind. Both take the share back with mpRemoveFromDisplay and
    // leave the chosen kind as it was, while a window that cannot be captured also gets the
    // earlier or the initial source restored.
    const auto lostBecause = [](int reason) {
        return QStringLiteral(R"({"Reason":%1,"type":"onSourceLost"})").arg(reason);
    };
    // With the events minimized, minimized, frame, minimized, the first is told, the second is
    // held back, the frame ends that state and the fourth is told again. That gives two signals
    // for three reports, and no call to the core.
    const QString minimized = QStringLiteral(R"({"type":"onSourceMinimized"})");
    const QString frame = QStringLiteral(R"({"param":{"result":"OK"},"type":"onFrameUpdated"})");
    // %1 stands without quotes because a window's id goes out as a number. A screen's id stays
    // text, as in the request for screen 2 below.
    const QString window = QStringLiteral(R"(mpSetContentSource {"sourceID":%1,"sourceType":"Window"})");
    const QString screen2 = QStringLiteral(R"(mpSetContentSource {"sourceID":"2","sourceType":"Desktop"})");
    const QString init = QStringLiteral(R"(mpSetContentSource {"sourceType":"Init"})");
    struct Case {
        const char* name;
        IClientCore::ApplicationState state;
        std::function<void(UIController&)> choose;
        QStringList events;
        QStringList calls;          // after the choice
        int kindAfter;
        QStringList signalsSeen;    // notCapturable:<id>, lost:<kind>, captureFailed:<reason>, minimized
    } cases[] = {
        {"a window picked when ready: the share is taken back", IClientCore::READYTOSHARE,
         [](UIController& ui) { ui.startContentShare(false, QStringLiteral("Window"), QStringLiteral("4242")); },
         {notCapturable("4242")}, {QStringLiteral("mpRemoveFromDisplay"), init}, 0, {"notCapturable:4242"}},
        {"a window picked while a screen is shared: back to the screen", IClientCore::SHARING,
         [](UIController& ui) {
             // The order sets up the case: the screen is chosen first and so becomes the source to
             // go back to when the window fails.
             ui.switchContentShare(QStringLiteral("Desktop"), QStringLiteral("2"));
             ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("4242"));
         },
         {notCapturable("4242")}, {screen2}, 1, {"notCapturable:4242"}},
        {"window to window: back to the first", IClientCore::SHARING,
         [](UIController& ui) {
             // The kind is 2 before and after, so it cannot show which window is the source. The
             // call expected, with 77, is what proves the return to the first one.
             ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("77"));
             ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("4242"));
         },
         {notCapturable("4242")}, {window.arg(77)}, 2, {"notCapturable:4242"}},
        {"a report for a window chosen before changes nothing", IClientCore::SHARING,
         [](UIController& ui) {
             // The window is no longer the source when its report comes. The view is still told
             // about window 4242, but the core gets no call, so screen 2 remains shared.
             ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("4242"));
             ui.switchContentShare(QStringLiteral("Desktop"), QStringLiteral("2"));
         },
         {notCapturable("4242")}, {}, 1, {"notCapturable:4242"}},
        {"the shared window is lost: the share ends", IClientCore::SHARING,
         [](UIController& ui) { ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("77")); },
         {lost}, {QStringLiteral("mpRemoveFromDisplay")}, 2, {"lost:2"}},
        {"a lost source when not sharing is nothing", IClientCore::READYTOSHARE, {}, {lost}, {}, 0, {}},
        {"a screen that cannot be captured: the share ends with why", IClientCore::SHARING, {}, {lostBecause(1)},
         {QStringLiteral("mpRemoveFromDisplay")}, 0, {"captureFailed:1"}},
        {"the desktop ended the share: the share ends with why", IClientCore::SHARING, {}, {lostBecause(3)},
         {QStringLiteral("mpRemoveFromDisplay")}, 0, {"captureFailed:3"}},
        {"the dialog cancelled with no share asked: told, nothing to stop", IClientCore::READYTOSHARE, {},
         {lostBecause(2)}, {}, 0, {"captureFailed:2"}},
        {"the dialog cancelled on a first share: the request is taken back", IClientCore::READYTOSHARE,
         [](UIController& ui) { ui.startToShare(false); }, {lostBecause(2)}, {QStringLiteral("mpRemoveFromDisplay")}, 1,
         {"captureFailed:2"}},
        {"a window share whose dialog is cancelled: taken back as well", IClientCore::READYTOSHARE,
         [](UIController& ui) { ui.startContentShare(false, QStringLiteral("Window"), QStringLiteral("77")); },
         {lostBecause(2)}, {QStringLiteral("mpRemoveFromDisplay")}, 2, {"captureFailed:2"}},
        {"the desktop fails before the first picture: taken back", IClientCore::READYTOSHARE,
         [](UIController& ui) { ui.startToShare(false); }, {lostBecause(1)}, {QStringLiteral("mpRemoveFromDisplay")}, 1,
         {"captureFailed:1"}},
        {"a source gone before the first picture: taken back", IClientCore::READYTOSHARE,
         [](UIController& ui) { ui.startToShare(false); }, {lost}, {QStringLiteral("mpRemoveFromDisplay")}, 1,
         {"lost:1"}},
        {"the dialog cancelled while sharing: the share ends with why", IClientCore::SHARING, {}, {lostBecause(2)},
         {QStringLiteral("mpRemoveFromDisplay")}, 0, {"captureFailed:2"}},
        {"minimized: told once until it delivers again", IClientCore::SHARING,
         [](UIController& ui) { ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("77")); },
         {minimized, minimized, frame, minimized}, {}, 2, {"minimized", "minimized"}},
        {"frames reach no one", IClientCore::SHARING, {}, {frame, frame}, {}, 0, {}},
        {"control from the room unavailable: told, the share goes on", IClientCore::SHARING, {},
         {QStringLiteral(R"({"type":"onRemoteControlUnavailable"})")}, {}, 0, {"controlUnavailable"}},
        {"control not allowed in the desktop's dialog: told as the person's choice", IClientCore::SHARING, {},
         {QStringLiteral(R"({"Reason":"notAllowed","type":"onRemoteControlUnavailable"})")}, {}, 0,
         {"controlNotAllowed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRig rig;
        UIController& ui = rig.build();
        // Ready comes before the choice because it sets the source to the initial one. A case that
        // needs another state moves there after choosing, which keeps the choice.
        rig.setState(IClientCore::READYTOSHARE);
        if (c.choose)
            c.choose(ui);
        if (c.state != IClientCore::READYTOSHARE) // ready again would choose the initial source
            rig.setState(c.state);
        // One list for five signals, so a case checks not just that its own signal came, but that
        // none of the others did.
        QStringList seen;
        QObject::connect(&ui, &UIController::sourceNotCapturable,
                         [&seen](const QString&, const QString& id) { seen << QStringLiteral("notCapturable:") + id; });
        QObject::connect(&ui, &UIController::sharedSourceLost,
                         [&seen](int kind) { seen << QStringLiteral("lost:%1").arg(kind); });
        QObject::connect(&ui, &UIController::sharedWindowMinimized, [&seen] { seen << QStringLiteral("minimized"); });
        QObject::connect(&ui, &UIController::remoteControlUnavailable, [&seen](bool notAllowed) {
            seen << (notAllowed ? QStringLiteral("controlNotAllowed") : QStringLiteral("controlUnavailable"));
        });
        QObject::connect(&ui, &UIController::shareCaptureFailed,
                         [&seen](int reason) { seen << QStringLiteral("captureFailed:%1").arg(reason); });
        // Taken after the choice and the state change, so the requests they sent are left out and
        // what remains was caused by the reports.
        const int from = rig.core->core->calls().size();
        // The reports are sent one after another with no events processed in between, and the
        // trace is read right away, so the calls have to be made while the signal is handled.
        for (const QString& event : c.events)
            emit rig.core->core->sgContentSourceEventNotify(event);
        EXPECT_EQ(commandsSince(*rig.core->core, from), c.calls);
        EXPECT_EQ(ui.currentSourceKind(), c.kindAfter);
        EXPECT_EQ(seen, c.signalsSeen);
    }
}

// Share, Cancel in the desktop's dialog, Share again, as a person tries: each Cancel takes back the
// request the room already has, and each Share asks to be shown afresh (the capture that stops with
// the request asks the desktop again when it starts).
TEST(UIControllerCommands, ShareAfterACancelledDialogAsksAgain)
{
    UiRig rig;
    UIController& ui = rig.build();
    rig.setState(IClientCore::READYTOSHARE);
    const QString desktop = QStringLiteral(R"(mpSetContentSource {"sourceID":"","sourceType":"Desktop"})");
    const QString cancelled = QStringLiteral(R"({"Reason":2,"type":"onSourceLost"})");
    // Kept over both rounds and the last share. The expected list is thus two times source, show
    // and remove, followed by source and show: eight calls, in which a missing or doubled removal
    // would shift everything after it.
    int from = rig.core->core->calls().size();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ui.startToShare(false);
        emit rig.core->core->sgContentSourceEventNotify(cancelled);
    }
    ui.startToShare(false);
    EXPECT_EQ(commandsSince(*rig.core->core, from),
              (QStringList{desktop, QStringLiteral("mpAddToDisplay 0"), QStringLiteral("mpRemoveFromDisplay"), desktop,
                           QStringLiteral("mpAddToDisplay 0"), QStringLiteral("mpRemoveFromDisplay"), desktop,
                           QStringLiteral("mpAddToDisplay 0")}));
    // A share asked of the core by another road (the REST interface), on its way to the room's
    // display: a Cancel takes it back too.
    rig.core->core->mpOnDisplayStateChanged(2);
    // The calls of the three shares above are already checked; from here on the single removal
    // caused by the next Cancel is what counts.
    from = rig.core->core->calls().size();
    emit rig.core->core->sgContentSourceEventNotify(cancelled);
    EXPECT_EQ(commandsSince(*rig.core->core, from), QStringList{QStringLiteral("mpRemoveFromDisplay")});
    // Sets the display state back, so that the last check does not start with a share still on its
    // way to the display.
    rig.core->core->mpOnDisplayStateChanged(0);
    // A late report of the cancelled cast, once nothing is asked any more, takes nothing back.
    rig.setState(IClientCore::SHARING);
    // Having gone through sharing and back to ready, the earlier request is finished. The index is
    // taken after this line because becoming ready sends the initial source itself, which would
    // otherwise show up as an unexpected call.
    rig.setState(IClientCore::READYTOSHARE);
    from = rig.core->core->calls().size();
    emit rig.core->core->sgContentSourceEventNotify(cancelled);
    EXPECT_EQ(commandsSince(*rig.core->core, from), QStringList());
}

// A window chosen for a share that delivers no first picture in time is given up on the same road
// as one that cannot be opened: back to the source before it (or the share taken back), and the
// view is told. Its first picture, or a picture of it after a failed frame, keeps it; a frame of the
// window before it does not. A share started from ready with such a window never reaches "sharing"
// (that needs a frame sent): it is given up all the same; one the Base Unit refuses, or the user
// stops, is not.
TEST(UIControllerCommands, WindowWithoutAFirstPictureIsGivenUp)
{
    // The time a chosen window has for its first picture, passed to the controller through the
    // environment below. It is kept short because the cases in which nothing happens wait three
    // times as long, 600 ms each.
    const int watchMs = 200;
    // A frame report that names its window and the result. Both matter: a result other than "OK"
    // does not count as a picture, and an "OK" from window 77 does not count for window 4242.
    const auto frame = [](const char* id, const char* result) {
        return QStringLiteral(R"({"param":{"id":%1,"result":"%2"},"type":"onFrameUpdated"})")
            .arg(QLatin1String(id), QLatin1String(result));
    };
    const QString window = QStringLiteral(R"(mpSetContentSource {"sourceID":%1,"sourceType":"Window"})");
    const QString screen2 = QStringLiteral(R"(mpSetContentSource {"sourceID":"2","sourceType":"Desktop"})");
    const QString init = QStringLiteral(R"(mpSetContentSource {"sourceType":"Init"})");
    // Makes a choice to be run later. The pointers are kept as they are, without a copy of the
    // text, so callers must pass string literals or other text that outlives the table.
    const auto pick = [](const char* type, const char* id) {
        return [type, id](UIController& ui) { ui.switchContentShare(QLatin1String(type), QLatin1String(id)); };
    };
    struct Case {
        const char* name;
        std::vector<std::function<void(UIController&)>> choices; // while sharing
        // The choices in the list are made while sharing and give the window a source to go back
        // to. This flag is for a window that is the first source, where giving up means taking the
        // share back and returning to the initial source.
        bool startFromReady;    // the window is picked when ready to share, then the share starts
        QStringList events;
        bool givenUp;
        QStringList calls; // after the events
        int kindAfter;
        // Leaves out the change to sharing, as happens when no frame could be sent. The watch must
        // run in that state too, or the user would wait for a share that does not come.
        bool staysReady = false; // the share asked for is never shown
        // For what ends the wait in another way, a refusal by the Base Unit or the user's stop.
        // After either one the window must not be given up as well, so no second message is shown.
        std::function<void(UiRig&, UIController&)> then = nullptr; // after the events
    } cases[] = {
        {"never delivers while a screen is shared: back to the screen",
         {pick("Desktop", "2"), pick("Window", "4242")}, false, {}, true, {screen2}, 1},
        {"never delivers, nothing before: the share is taken back", {}, true, {}, true,
         {QStringLiteral("mpRemoveFromDisplay"), init}, 0},
        {"only a frame of the window before: back to it", {pick("Window", "77"), pick("Window", "4242")}, false,
         {frame("77", "OK")}, true, {window.arg(77)}, 2},
        {"only failed frames: back to the screen", {pick("Desktop", "2"), pick("Window", "4242")}, false,
         {frame("4242", "InactiveSourceError"), frame("4242", "SystemError")}, true, {screen2}, 1},
        {"its first picture keeps it", {pick("Desktop", "2"), pick("Window", "4242")}, false,
         {frame("4242", "InactiveSourceError"), frame("4242", "OK")}, false, {}, 2},
        {"a first picture that names no source keeps it", {pick("Window", "4242")}, false,
         {QStringLiteral(R"({"param":{"rect":{}},"type":"onFrameUpdated"})")}, false, {}, 2},
        {"picked while paused: no pictures are awaited", {[](UIController& ui) { ui.pauseSharing(); },
                                                          pick("Window", "4242")},
         false, {}, false, {}, 2},
        {"never delivers, so the share asked for is never shown: it is taken back", {}, true, {}, true,
         {QStringLiteral("mpRemoveFromDisplay"), init}, 0, true},
        {"the share asked for is refused by the Base Unit: nothing more is told", {}, true, {}, false, {}, 2, true,
         [](UiRig& rig, UIController&) { emit rig.core->core->sgIsNotOnDisplay(client::Content, Protocol::ErrorCodes(3005)); }},
        {"the share asked for is stopped before a picture: nothing more is told", {}, true, {}, false,
         {QStringLiteral("mpRemoveFromDisplay")}, 2, true, [](UiRig&, UIController& ui) { ui.stopSharing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiRig rig;
        UIControllerEnvironment environment;
        environment.firstWindowFrameMs = watchMs;
        UIController& ui = rig.build(std::move(environment));
        rig.setState(IClientCore::READYTOSHARE);
        if (c.startFromReady)
            ui.startContentShare(false, QStringLiteral("Window"), QStringLiteral("4242"));
        // Comes after the start from ready and before the listed choices: those are meant as
        // changes of source during a share, which is also why the spy and the index below are set
        // after them.
        if (!c.staysReady)
            rig.setState(IClientCore::SHARING);
        for (const auto& choose : c.choices)
            choose(ui);
        QSignalSpy givenUp(&ui, &UIController::sourceNotCapturable);
        const int from = rig.core->core->calls().size();
        for (const QString& event : c.events)
            emit rig.core->core->sgContentSourceEventNotify(event);
        if (c.then)
            c.then(rig, ui);
        // Given up within the watch (plenty of deadline for a busy machine), or not in three times it.
        EXPECT_EQ(givenUp.wait(c.givenUp ? 30000 : 3 * watchMs), c.givenUp);
        // Read after the wait, so the calls made on giving up are included. Where the window is
        // kept, three watch times have passed by now, and the list shows that nothing was sent
        // late; the stop case has its own removal and no more.
        EXPECT_EQ(commandsSince(*rig.core->core, from), c.calls);
        EXPECT_EQ(ui.currentSourceKind(), c.kindAfter);
        if (c.givenUp) {
            // Given up once, with the window's id as the second argument of the signal. The view
            // needs that id to name the right window, not the one it went back to.
            ASSERT_EQ(givenUp.count(), 1);
            EXPECT_EQ(givenUp[0].value(1).toString(), QStringLiteral("4242"));
        }
    }
}

// On a desktop whose own dialog chooses (Wayland) the share is the desktop's, and the window names
// what the desktop says its cast shows: a window by its name, a screen as the screen, and the tray
// names it alike. The cast tells it from the capture thread.
TEST(UIControllerSharing, DesktopsCastIsNamedAsTheDesktopDescribesIt)
{
    UiRig rig;
    UIController& ui = rig.build();
    // With a desktop as the source, the name comes from what the cast reports. The end of this
    // test chooses a window instead, for which the cast's name must no longer be used.
    ui.switchContentShare(QStringLiteral("Desktop"), QStringLiteral("1"));
    QSignalSpy changed(&ui, &UIController::sharedSourceChanged);
    // Reports a cast from a second thread, as the capture does, and waits until the controller has
    // announced the change. Returns false when 20 seconds pass without it. The spy is emptied
    // first, so a signal left from an earlier cast cannot be taken for this one.
    const auto castStarts = [&](const QString& kind, const QString& name) {
        changed.clear();
        std::thread capture([&] { emit platform::screencast::ScreenCastEvents::instance()->started(kind, name); });
        // Joined before the wait, so the captured references are still valid while the thread uses
        // them, and the report has been sent by the time the loop starts.
        capture.join();
        // A signal sent from another thread reaches an object of this thread through its event
        // loop, so events have to be processed until it arrives. The long limit is for a slow
        // machine; the loop ends as soon as the change is seen.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (changed.isEmpty() && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return !changed.isEmpty();
    };
    rig.setState(IClientCore::SHARING);
    ASSERT_TRUE(castStarts(QStringLiteral("window"), QStringLiteral("Budget")));
    EXPECT_TRUE(ui.sharingAWindow());
    EXPECT_EQ(ui.sharedWindowName(), QStringLiteral("Budget"));
    // The tray names the same: the window, also while the connection reports its extension.
    EXPECT_EQ(ui.sharedThing(), UIController::SharedWindow);
    EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Lumaportal: sharing the window \"Budget\""));
    // The connection now reports an extended desktop, yet the text stays with the window, because
    // a known window goes before the extension. The report is remembered all the same and shows as
    // soon as the cast is a screen.
    rig.core->core->mpOnExtendedDesktopSharedChanged(true);
    EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Lumaportal: sharing the window \"Budget\""));
    // A window without a name is still told as a window, just without quotes or an empty name in
    // the text.
    ASSERT_TRUE(castStarts(QStringLiteral("window"), QString()));
    EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Lumaportal: sharing a window"));
    ASSERT_TRUE(castStarts(QStringLiteral("screen"), QString()));
    EXPECT_FALSE(ui.sharingAWindow());
    EXPECT_EQ(ui.sharedWindowName(), QString());
    // The extension reported earlier takes effect here, since no window covers it any more. Once
    // it is reported as ended, the same cast reads as "your screen".
    EXPECT_EQ(ui.sharedThing(), UIController::SharedExtendedDesktop);
    EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Lumaportal: sharing the extended desktop"));
    rig.core->core->mpOnExtendedDesktopSharedChanged(false);
    EXPECT_EQ(ui.trayIcon()->toolTip(), QStringLiteral("Lumaportal: sharing your screen"));
    // The desktop's dialog waiting for the person, told from the cast's thread, and its answer.
    QSignalSpy waiting(&ui, &UIController::desktopDialogWaitingChanged);
    // First the dialog opens, then it is answered. The two reports have to be handled one by one,
    // so the loop waits for the value to follow before it sends the next.
    for (const bool open : {true, false}) {
        // `open` is captured by value and the thread is joined at once, so each round's report
        // carries its own value.
        std::thread capture([open] { emit platform::screencast::ScreenCastEvents::instance()->dialogWaiting(open); });
        capture.join();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ui.desktopDialogWaiting() != open && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(ui.desktopDialogWaiting(), open);
    }
    // Two changes, two signals: one on opening and one on the answer, with no repeat in between.
    EXPECT_EQ(waiting.count(), 2);
    // A desktop that shares whole screens only, told once per run from the cast's thread.
    EXPECT_FALSE(ui.desktopSharesScreensOnly());
    std::thread capture([] { emit platform::screencast::ScreenCastEvents::instance()->screensOnly(); });
    capture.join();
    // Waits on the value itself, as no spy was set for this report. If the limit passes, the check
    // after the loop fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ui.desktopSharesScreensOnly() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(ui.desktopSharesScreensOnly());
    // A window chosen in the client's own picker (X11) is named by its own title, not the cast's.
    ASSERT_TRUE(castStarts(QStringLiteral("window"), QStringLiteral("Budget")));
    ui.switchContentShare(QStringLiteral("Window"), QStringLiteral("4242"));
    EXPECT_TRUE(ui.sharingAWindow());
    // Checks that the name is a different one rather than a certain title, because the id 4242
    // need not belong to a real window here. The cast has named "Budget" just before, so a
    // controller still using the cast's name would fail.
    EXPECT_NE(ui.sharedWindowName(), QStringLiteral("Budget"));
}
