// The connection object in one thread against a scripted adapter: events to state, the calls it
// makes and the Button LED it asks for.
#include "FakeProtocol.h"
#include "LogLines.h"
#include "PeerProcess.h"
#include "ScriptedDisplay.h"

#include "connection/BaseUnitConnection.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktopConfiguration.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace connectiontest;

namespace {

class ConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        installFakeVariants();
        script() = VariantScript{};
        journal().take();
    }
    // A connection whose adapter has reported the Base Unit connected.
    std::unique_ptr<BaseUnitConnection> connected(BaseUnitConnectionSettings settings = {})
    {
        auto connection = std::make_unique<BaseUnitConnection>(settings);
        connection->mpCreateNetworkConnectionClient(QStringLiteral("127.0.0.1"), 6542, QString());
        journal().take();
        return connection;
    }
    FakeProtocol& protocol() { return *script().last.lock(); }
};

TEST_F(ConnectionFixture, ConnectedReportStartsIdleAndAutoShowAsksAgainEachTime)
{
    auto connection = std::make_unique<BaseUnitConnection>(BaseUnitConnectionSettings{});
    QSignalSpy connectedSpy(connection.get(), &BaseUnitConnection::sgConnected);
    QSignalSpy typeSpy(connection.get(), &BaseUnitConnection::sgProtocolTypeChanged);
    connection->mpCreateNetworkConnectionClient(QStringLiteral("127.0.0.1"), 6542, QString());
    EXPECT_EQ(connectedSpy.count(), 1);
    ASSERT_EQ(typeSpy.count(), 1);
    EXPECT_EQ(typeSpy.at(0).at(0).value<BaseUnitConnection::ProtocolType>(), BaseUnitConnection::Unified);
    const QStringList calls = journal().take();
    EXPECT_TRUE(calls.contains("mpConnect"));
    EXPECT_EQ(calls.mid(calls.indexOf("mpConnect") + 1),
              (QStringList{"stopScreenCapturing", "stopAudio", "LED readyToShare"}));

    BaseUnitConnectionSettings autoShow;
    autoShow.autoShow = true;
    auto shown = connected(autoShow); // its first report already asked
    EXPECT_EQ(shown->onDisplayState(), BaseUnitConnection::ADDINGTODISPLAY);
    // A later report (a resumed session) finds the share going: no second one is asked for.
    emit protocol().sgBaseUnitConnected();
    EXPECT_EQ(journal().take().count("mpAddToDisplay(0)"), 0);
    EXPECT_EQ(shown->onDisplayState(), BaseUnitConnection::ADDINGTODISPLAY);
    // Once the share has ended, the next report asks again.
    shown->mpIsNotOnDisplay(upserver::Content, Protocol::Refused);
    journal().take();
    emit protocol().sgBaseUnitConnected();
    EXPECT_EQ(journal().take().count("mpAddToDisplay(0)"), 1);
}

TEST_F(ConnectionFixture, AddToDisplayIsDroppedWhenNotAllowed)
{
    struct Case {
        const char* name;
        std::function<void(BaseUnitConnection&, FakeProtocol&)> prepare;
        bool meOnly;
    };
    const std::vector<Case> cases{
        {"locked", [](BaseUnitConnection& c, FakeProtocol&) { c.mpSetSystemIsLocked(true); }, false},
        {"other desktop", [](BaseUnitConnection& c, FakeProtocol&) { c.mpSetCurrentDesktopIsOriginalDesktop(false); },
         false},
        {"moderator and me only", [](BaseUnitConnection& c, FakeProtocol&) { c.mpOnModeratorExist(true); }, true},
        {"not connected", [](BaseUnitConnection&, FakeProtocol& p) { p.connected = false; }, false},
    };
    for (const Case& c : cases) {
        auto connection = connected();
        c.prepare(*connection, protocol());
        journal().take();
        takeLines();
        QSignalSpy states(connection.get(), &BaseUnitConnection::sgDisplayStateChanged);
        connection->mpAddToDisplay(c.meOnly);
        EXPECT_TRUE(journal().take().isEmpty()) << c.name;
        EXPECT_EQ(states.count(), 0) << c.name;
        EXPECT_FALSE(anyContains(takeLines(), "Sending request")) << c.name;
    }

    // A moderator alone does not stop a shared request.
    auto connection = connected();
    connection->mpOnModeratorExist(true);
    connection->mpAddToDisplay(false);
    EXPECT_EQ(journal().take().first(), "mpAddToDisplay(0)");
}

TEST_F(ConnectionFixture, DisplayStateMachineDrivesCaptureAudioAndLed)
{
    auto connection = connected();
    QSignalSpy states(connection.get(), &BaseUnitConnection::sgDisplayStateChanged);
    QSignalSpy onDisplay(connection.get(), &BaseUnitConnection::sgIsOnDisplay);

    connection->mpAddToDisplay(true);
    EXPECT_EQ(journal().take(), (QStringList{"mpAddToDisplay(1)", "startScreenCapturing(30,0)", "startAudio",
                                             "LED sharing"}));
    EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::ADDINGTODISPLAY);

    // Display answers are queued: they run after the emitting call has returned.
    emit protocol().sgIsOnDisplay(upserver::TalkingHeads);
    emit protocol().sgIsOnDisplay(upserver::Content);
    EXPECT_EQ(onDisplay.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(onDisplay.count(), 2);
    EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::ONDISPLAY);

    // Asking again while on display sends nothing: one share at a time.
    journal().take();
    connection->mpAddToDisplay(false);
    EXPECT_TRUE(journal().take().isEmpty());
    EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::ONDISPLAY);

    connection->mpRemoveFromDisplay();
    EXPECT_EQ(journal().take(), (QStringList{"mpRemoveFromDisplay", "stopScreenCapturing", "stopAudio",
                                             "LED readyToShare"}));
    connection->mpRemoveFromDisplay(); // REMOVINGFROMDISPLAY: nothing
    EXPECT_TRUE(journal().take().isEmpty());
    emit protocol().sgIsNotOnDisplay(upserver::Content, Protocol::Refused);
    QCoreApplication::processEvents();
    EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::NOTONDISPLAY);
    QList<BaseUnitConnection::OnDisplayState> seen;
    for (const auto& args : states)
        seen << args.at(0).value<BaseUnitConnection::OnDisplayState>();
    EXPECT_EQ(seen, (QList<BaseUnitConnection::OnDisplayState>{
                        BaseUnitConnection::ADDINGTODISPLAY, BaseUnitConnection::ONDISPLAY,
                        BaseUnitConnection::REMOVINGFROMDISPLAY, BaseUnitConnection::NOTONDISPLAY}));
}

TEST_F(ConnectionFixture, DisplayAnswersComeAfterSiblingSignals)
{
    auto connection = connected();
    QStringList order;
    QObject::connect(connection.get(), &BaseUnitConnection::sgIsOnDisplay, [&] { order << "display"; });
    QObject::connect(connection.get(), &BaseUnitConnection::sgUserMessage, [&] { order << "message"; });
    emit protocol().sgIsOnDisplay(upserver::Content);
    emit protocol().sgUserMessage("m", "id", 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{"message", "display"}));
}

TEST_F(ConnectionFixture, LockingWhileOnDisplayRemovesAndLedGoesUnreachable)
{
    auto connection = connected();
    connection->mpAddToDisplay(false);
    connection->mpIsOnDisplay(upserver::Content);
    journal().take();
    takeLines();
    connection->mpSetSystemIsLocked(true);
    EXPECT_TRUE(anyContains(takeLines(), "System is locked, requesting remove from display"));
    EXPECT_EQ(journal().take(), (QStringList{"mpRemoveFromDisplay", "stopScreenCapturing", "stopAudio",
                                             "LED clientUnreachable", "stopScreenCapturing", "stopAudio",
                                             "LED clientUnreachable"}));
    EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::REMOVINGFROMDISPLAY);
    connection->mpSetSystemIsLocked(true);
    EXPECT_TRUE(journal().take().isEmpty());
    connection->mpSetSystemIsLocked(false);
    EXPECT_FALSE(journal().take().contains("mpAddToDisplay(0)"));
}

TEST_F(ConnectionFixture, LossWhileAddingEndsOnDisplayButNotTheConnection)
{
    auto connection = connected();
    QSignalSpy disconnected(connection.get(), &BaseUnitConnection::sgDisconnected);
    connection->mpAddToDisplay(false);
    protocol().connected = false;
    takeLines();
    emit protocol().sgBaseUnitDisconnected();
    EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::NOTONDISPLAY);
    EXPECT_EQ(disconnected.count(), 0);
    const auto logged = takeLines();
    EXPECT_TRUE(anyContains(logged, "Connection with base unit could not be established."));
    emit protocol().sgGivingUpOnConnection(42);
    ASSERT_EQ(disconnected.count(), 1);
    EXPECT_EQ(disconnected.at(0).at(0).toInt(), 42);
}

TEST_F(ConnectionFixture, AuthenticationAndProjectorStatus)
{
    auto connection = connected();
    QSignalSpy failed(connection.get(), &BaseUnitConnection::sgAuthenticationFailed);
    QSignalSpy messages(connection.get(), &BaseUnitConnection::sgUserMessage);
    emit protocol().sgAuthenticationFailed(unifiedprotocol::ErrorCodes(3));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_TRUE(journal().take().contains("LED authenticationFailed"));
    emit protocol().sgProjectorStatusChanged(QStringLiteral("PoweringUp"));
    EXPECT_EQ(messages.count(), 0);
    emit protocol().sgProjectorStatusChanged(QStringLiteral("poweringDown"));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(1).toString(), QStringLiteral("projectorstatus"));
    EXPECT_EQ(messages.at(0).at(2).toInt(), 10000);
    EXPECT_EQ(connection->getLedState(), 7);
}

// The extended desktop through a share: switched on before it starts or while it runs, refused or
// made, switched off while it runs, and a new connection after a refusal. Whatever the display
// layer does, the share goes ahead and goes on; a refusal is told once and leaves the flag off, so
// that the next share neither asks again nor extends.
struct ExtendedCase {
    const char* name;
    bool accept;             // the display layer makes the extension
    bool enableBeforeShare;  // the flag is on when the share starts
    int switchWhileSharing;  // -1 nothing, 0 off, 1 on, while on display
    bool reconnect;          // the Base Unit goes and a new variant connects, then a share
    QList<bool> refused;     // sgExtendedDesktopRefused, whileSharing of each
    QList<bool> shared;      // sgExtendedDesktopSharedChanged
    std::vector<std::pair<int, int>> requests;
    int restores;
    bool flagAfter, extendedAfter;
};

TEST_F(ConnectionFixture, ExtendedDesktopThroughAShare)
{
    const std::vector<ExtendedCase> cases{
        {"refused on start", false, true, -1, false, {false}, {}, {{1, 0}}, 0, false, false},
        {"refused while sharing", false, false, 1, false, {true}, {}, {{1, 0}}, 0, false, false},
        {"switched on while sharing", true, false, 1, false, {}, {true}, {{1, 0}}, 0, true, true},
        {"switched off while sharing", true, true, 0, false, {}, {true, false}, {{1, 0}, {0, 0}}, 1, false, false},
        {"reconnect after a refusal", false, true, -1, true, {false}, {}, {{1, 0}}, 0, false, false},
    };
    for (const ExtendedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDisplay display;
        display.accept = c.accept;
        auto connection = connected();
        QSignalSpy refused(connection.get(), &BaseUnitConnection::sgExtendedDesktopRefused);
        QSignalSpy shared(connection.get(), &BaseUnitConnection::sgExtendedDesktopSharedChanged);
        QSignalSpy lost(connection.get(), &BaseUnitConnection::sgCapturedScreenLost);
        // As the media does: every change it sees is reported as the captured screen lost.
        protocol().onDesktopConfigurationChanged = [&display](FakeProtocol& p) {
            emit p.sgCapturedScreenLost(EDSExtendedDesktopMode(display.extended() ? 1 : 0));
        };
        connection->setExtendedDesktopEnabled(c.enableBeforeShare);
        takeLines();
        connection->mpAddToDisplay(false);
        connection->mpIsOnDisplay(upserver::Content);
        QStringList calls = journal().take();
        EXPECT_EQ(calls.count("mpAddToDisplay(0)"), 1) << calls.join(", ").toStdString();
        EXPECT_TRUE(calls.contains("startScreenCapturing(30,0)"));
        if (c.switchWhileSharing >= 0) {
            connection->setExtendedDesktopEnabled(c.switchWhileSharing == 1);
            calls = journal().take();
            // The share goes on: nothing removed, nothing asked again, capture not stopped.
            EXPECT_FALSE(calls.contains("mpRemoveFromDisplay")) << calls.join(", ").toStdString();
            EXPECT_FALSE(calls.contains("mpAddToDisplay(0)"));
            EXPECT_FALSE(calls.contains("stopScreenCapturing"));
            // What the display layer changed, the media is told at once.
            EXPECT_EQ(calls.contains("mpDesktopConfigurationChanged"), c.shared.size() > 0) << calls.join(", ").toStdString();
            EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::ONDISPLAY);
        }
        if (!c.refused.isEmpty())
            EXPECT_TRUE(anyContains(takeLines(), "BaseUnitConnection::activateExtendedDesktop cannot be enable"));
        QList<bool> refusals, shows;
        for (const auto& args : refused)
            refusals << args.at(0).toBool();
        for (const auto& args : shared)
            shows << args.at(0).toBool();
        EXPECT_EQ(refusals, c.refused);
        EXPECT_EQ(shows, c.shared);
        EXPECT_EQ(display.requests, c.requests);
        EXPECT_EQ(display.restores, c.restores);
        EXPECT_EQ(connection->isExtendedDesktopEnabled(), c.flagAfter);
        EXPECT_EQ(connection->isExtendedDesktopShared(), c.extendedAfter);
        EXPECT_EQ(display.extended(), c.extendedAfter);
        // The connection's own switches are no loss of the shared screen, also when told late: a
        // report of the capture where the switch put it, or one of the capture the switch left that
        // comes after the switch has finished (such reports go round through the client core). Without
        // a switch of this connection each report is news.
        EXPECT_EQ(lost.count(), 0);
        const bool switched = !c.shared.isEmpty();
        const auto report = [this](int mode) { emit protocol().sgCapturedScreenLost(EDSExtendedDesktopMode(mode)); };
        const int now = display.captureMode();
        report(now);
        EXPECT_EQ(lost.count(), switched ? 0 : 1);
        report(1 - now); // after a switch: the capture from before it
        EXPECT_EQ(lost.count(), switched ? 0 : 2);
        EXPECT_EQ(connection->onDisplayState(), BaseUnitConnection::ONDISPLAY);
        // A real loss, the desktop moving the capture by itself, is news after a switch too.
        display.moveCaptureByItself();
        report(display.captureMode());
        EXPECT_EQ(lost.count(), switched ? 1 : 3);
        if (!c.extendedAfter)
            display.moveCaptureByItself(); // the other program's screen goes again

        // The capture engine telling that a screen went: the one this connection's switch-off took
        // away during the share is no loss (the media moves the capture to the first screen), any
        // other screen is, and so is that one once the share has ended.
        QSignalSpy events(connection.get(), &BaseUnitConnection::sgContentSourceEventNotify);
        const auto screenGone = [](int id) {
            return QStringLiteral("{\"type\":\"onSourceLost\",\"ScreenID\":%1}").arg(id);
        };
        const auto relayed = [&events] {
            QStringList texts;
            for (const auto& args : events)
                texts << args.at(0).toString();
            events.clear();
            return texts.join(", ").toStdString();
        };
        emit protocol().sgContentSourceEventNotify(screenGone(2));
        emit protocol().sgContentSourceEventNotify(screenGone(1));
        const bool removedWhileSharing = c.switchWhileSharing == 0 && c.restores > 0;
        const QStringList expected =
            removedWhileSharing ? QStringList{screenGone(1)} : QStringList{screenGone(2), screenGone(1)};
        EXPECT_EQ(relayed(), expected.join(", ").toStdString());

        // Stop, then share again (over a new connection of the Base Unit where the case says so).
        connection->mpRemoveFromDisplay();
        connection->mpIsNotOnDisplay(upserver::Content, Protocol::NoError);
        emit protocol().sgContentSourceEventNotify(screenGone(2));
        EXPECT_EQ(relayed(), screenGone(2).toStdString());
        EXPECT_FALSE(display.extended());
        if (c.reconnect) {
            protocol().connected = false;
            emit protocol().sgBaseUnitDisconnected();
            connection->mpCreateNetworkConnectionClient(QStringLiteral("127.0.0.1"), 6542, QString());
        }
        const size_t asked = display.requests.size();
        journal().take();
        connection->mpAddToDisplay(false);
        EXPECT_EQ(journal().take().count("mpAddToDisplay(0)"), 1);
        EXPECT_EQ(display.requests.size(), asked + (c.flagAfter ? 1 : 0));
        EXPECT_EQ(refused.count(), c.refused.size()); // told once
    }
}

TEST(ProtocolTypeTable, MapsAdapterKinds)
{
    EXPECT_EQ(BaseUnitConnection::toProtocolType(0), BaseUnitConnection::NoProtocol);
    EXPECT_EQ(BaseUnitConnection::toProtocolType(1), BaseUnitConnection::Classic);
    EXPECT_EQ(BaseUnitConnection::toProtocolType(2), BaseUnitConnection::Unified);
    EXPECT_EQ(BaseUnitConnection::toProtocolType(3), BaseUnitConnection::Mirroring);
    EXPECT_EQ(BaseUnitConnection::toProtocolType(7), BaseUnitConnection::NoProtocol);
}

} // namespace

namespace {

// Without a variant the moderation calls have no adapter to reach: they do nothing.
TEST_F(ConnectionFixture, ModerationCallsWithoutAdapterDoNothing)
{
    BaseUnitConnection connection{BaseUnitConnectionSettings{}};
    connection.mpRegisterSourcesForThumbnails({});
    connection.mpUnRegisterSourcesForThumbnails({});
    connection.mpAddSourceToModerationDisplay({});
    connection.mpRemoveSourceFromModerationDisplay({});
    EXPECT_TRUE(journal().take().isEmpty());
}

} // namespace

namespace {

// The person's pause as the connection passes it on: only while a share goes on, ended with its
// share however it ends; a share request that reaches the connection paused resumes the share and
// asks for none (the Button's long press comes this way).
struct PauseCase {
    const char* name;
    std::function<void(BaseUnitConnection&, FakeProtocol&)> steps;
    QStringList calls; // what reached the adapter after the share was on display
    bool pausedAfter;
    int resumedByRequest; // sgPausedShareResumedByRequest
};

TEST_F(ConnectionFixture, PauseHoldsWhileItsShareGoesOnAndAShareRequestResumesIt)
{
    const auto shown = [](BaseUnitConnection& c) {
        c.mpAddToDisplay(false);
        c.mpIsOnDisplay(upserver::Content);
    };
    const std::vector<PauseCase> cases{
        {"paused", [](BaseUnitConnection& c, FakeProtocol&) { c.mpPauseSharingRequest(true); },
         {"mpPauseSharingRequest(1)"}, true, 0},
        {"paused and resumed",
         [](BaseUnitConnection& c, FakeProtocol&) {
             c.mpPauseSharingRequest(true);
             c.mpPauseSharingRequest(false);
         },
         {"mpPauseSharingRequest(1)", "mpPauseSharingRequest(0)"}, false, 0},
        {"a share request while paused resumes it",
         [](BaseUnitConnection& c, FakeProtocol&) {
             c.mpPauseSharingRequest(true);
             c.mpAddToDisplay(true);
         },
         {"mpPauseSharingRequest(1)", "mpPauseSharingRequest(0)"}, false, 1},
        {"the share ends while paused",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             c.mpPauseSharingRequest(true);
             emit p.sgIsNotOnDisplay(upserver::Content, Protocol::SharingNotAllowed);
             QCoreApplication::processEvents();
         },
         {"mpPauseSharingRequest(1)", "stopScreenCapturing", "stopAudio", "LED readyToShare"}, false, 0},
        {"a share after the paused one ended is a new share",
         [](BaseUnitConnection& c, FakeProtocol&) {
             c.mpPauseSharingRequest(true);
             c.mpRemoveFromDisplay();
             c.mpIsNotOnDisplay(upserver::Content, Protocol::NoError);
             c.mpAddToDisplay(false);
         },
         {"mpPauseSharingRequest(1)", "mpRemoveFromDisplay", "stopScreenCapturing", "stopAudio", "LED readyToShare",
          "stopScreenCapturing", "stopAudio", "LED readyToShare", "mpAddToDisplay(0)", "startScreenCapturing(30,0)", "startAudio", "LED sharing"},
         false, 0},
        {"the session drops and resumes while paused",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             c.mpPauseSharingRequest(true);
             emit p.sgSessionInterruptionChanged(1);
             emit p.sgSessionInterruptionChanged(0);
             emit p.sgBaseUnitConnected();
         },
         {"mpPauseSharingRequest(1)", "startScreenCapturing(30,0)", "startAudio", "LED sharing"}, true, 0},
    };
    for (const PauseCase& c : cases) {
        auto connection = connected();
        shown(*connection);
        QSignalSpy resumed(connection.get(), &BaseUnitConnection::sgPausedShareResumedByRequest);
        journal().take();
        takeLines();
        c.steps(*connection, protocol());
        EXPECT_EQ(journal().take().join(';').toStdString(), c.calls.join(';').toStdString()) << c.name;
        EXPECT_EQ(connection->isSharingPaused(), c.pausedAfter) << c.name;
        EXPECT_EQ(resumed.count(), c.resumedByRequest) << c.name;
        EXPECT_EQ(countContaining(takeLines(), "[BaseUnitConnection::mpAddToDisplay] the share is paused: the request "
                                               "resumes it"),
                  c.resumedByRequest)
            << c.name;
    }

    // Nothing to pause without a share: nothing is passed on, and the next share is live.
    auto connection = connected();
    takeLines();
    connection->mpPauseSharingRequest(true);
    EXPECT_TRUE(journal().take().isEmpty());
    EXPECT_FALSE(connection->isSharingPaused());
    EXPECT_TRUE(anyContains(takeLines(), "no share is going (NOTONDISPLAY): nothing is paused"));
    shown(*connection);
    EXPECT_FALSE(connection->isSharingPaused());
}

// What interrupts the session reaches the connection's listeners as the adapter reports it.
TEST_F(ConnectionFixture, TheSessionInterruptionIsPassedOn)
{
    auto connection = connected();
    QSignalSpy interruption(connection.get(), &BaseUnitConnection::sgSessionInterruptionChanged);
    for (int value : {1, 2, 1, 0})
        emit protocol().sgSessionInterruptionChanged(value);
    QList<int> seen;
    for (const auto& args : interruption)
        seen << args.at(0).toInt();
    EXPECT_EQ(seen, (QList<int>{1, 2, 1, 0}));
}

} // namespace

namespace {

// One share at a time: a second start while a share is starting or shown asks for nothing and says
// so in one line naming the state; once the share has ended, a start asks again.
TEST_F(ConnectionFixture, ASecondStartWhileAShareGoesOnAsksForNothing)
{
    struct Case {
        const char* name;
        std::function<void(BaseUnitConnection&)> toState;
        const char* line;
    };
    const std::vector<Case> cases{
        {"starting", [](BaseUnitConnection& c) { c.mpAddToDisplay(false); },
         "[BaseUnitConnection::mpAddToDisplay] a share is ADDINGTODISPLAY already: no second request is sent"},
        {"shown",
         [](BaseUnitConnection& c) {
             c.mpAddToDisplay(false);
             c.mpIsOnDisplay(upserver::Content);
         },
         "[BaseUnitConnection::mpAddToDisplay] a share is ONDISPLAY already: no second request is sent"},
    };
    for (const Case& c : cases) {
        auto connection = connected();
        c.toState(*connection);
        const BaseUnitConnection::OnDisplayState state = connection->onDisplayState();
        journal().take();
        takeLines();
        for (const bool meOnly : {false, true, false})
            connection->mpAddToDisplay(meOnly);
        EXPECT_TRUE(journal().take().isEmpty()) << c.name;
        EXPECT_EQ(connection->onDisplayState(), state) << c.name;
        const auto lines = takeLines();
        EXPECT_EQ(countContaining(lines, c.line), 3) << c.name;
        EXPECT_FALSE(anyContains(lines, "Sending request to put image on display")) << c.name;
        // Stopped: the next start is a new share.
        connection->mpRemoveFromDisplay();
        connection->mpIsNotOnDisplay(upserver::Content, Protocol::NoError);
        journal().take();
        connection->mpAddToDisplay(false);
        EXPECT_EQ(journal().take().first(), "mpAddToDisplay(0)") << c.name;
    }
}

} // namespace

namespace {

// Why the share went off the display, once per share, for every road the on-display state takes
// back to not on display; and a share asked while the session is being resumed waits for it.
struct ShareOffCase {
    const char* name;
    std::function<void(BaseUnitConnection&, FakeProtocol&)> steps;
    QStringList reports; // "<state before> <cause> <code> <room's reason>"
    QStringList calls;   // the adapter's share calls after the steps began
};

QString text(const client::ShareOff& off)
{
    static const char* const states[] = {"NOTONDISPLAY", "ONDISPLAY", "ADDINGTODISPLAY", "REMOVINGFROMDISPLAY"};
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromLatin1(states[off.stateBefore & 3]), QString::fromLatin1(client::shareOffCauseName(off.cause)))
        .arg(off.code)
        .arg(off.roomReason)
        .trimmed();
}

void show(BaseUnitConnection& c)
{
    c.mpAddToDisplay(false);
    c.mpIsOnDisplay(upserver::Content);
}

void answer(FakeProtocol& p, Protocol::ErrorCodes code)
{
    emit p.sgIsNotOnDisplay(upserver::Content, code);
    QCoreApplication::processEvents();
}

TEST_F(ConnectionFixture, EveryShareThatGoesOffTheDisplayIsReportedOnceWithWhy)
{
    const std::vector<ShareOffCase> cases{
        {"the person's stop, answered",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpRemoveFromDisplay();
             answer(p, Protocol::NoError);
             answer(p, Protocol::Refused); // the unshare's own answer later: no second report
         },
         {"REMOVINGFROMDISPLAY asked by the person 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"the person's stop, answered while a share the connection did not ask for goes on",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpRemoveFromDisplay();
             emit p.sgContentTakeBackAnswered(); // the take-back's phase ends with the answer
             QCoreApplication::processEvents();
             EXPECT_EQ(c.onDisplayState(), BaseUnitConnection::NOTONDISPLAY);
             emit p.sgContentTakeBackAnswered(); // nothing more to end
             QCoreApplication::processEvents();
         },
         {"REMOVINGFROMDISPLAY asked by the person 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"a take-back answered while the connection's next share is on its way",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpRemoveFromDisplay();
             c.mpAddToDisplay(false);
             emit p.sgContentTakeBackAnswered(); // the new share goes on
             QCoreApplication::processEvents();
             EXPECT_EQ(c.onDisplayState(), BaseUnitConnection::ADDINGTODISPLAY);
             c.mpIsOnDisplay(upserver::Content);
         },
         {}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay", "mpAddToDisplay(0)"}},
        {"refused while on its way",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             c.mpAddToDisplay(false);
             answer(p, Protocol::SharingNotAllowed);
         },
         {"ADDINGTODISPLAY reported not on display 3003"}, {"mpAddToDisplay(0)"}},
        {"its picture could not reach the room while on its way",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             c.mpAddToDisplay(false);
             answer(p, Protocol::MediaConnectionFailed);
         },
         {"ADDINGTODISPLAY reported not on display 10001"}, {"mpAddToDisplay(0)"}},
        {"taken off by the room with its reason",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             emit p.sgContentTakenOffByRoom(QStringLiteral("Sharing not allowed"));
             answer(p, Protocol::SharingNotAllowed);
         },
         {"ONDISPLAY taken off by the room 3003 Sharing not allowed"}, {"mpAddToDisplay(0)"}},
        {"the network that carries the picture broke while shown",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             answer(p, Protocol::MediaConnectionFailed);
         },
         {"ONDISPLAY reported not on display 10001"}, {"mpAddToDisplay(0)"}},
        // The session took it back: the room may show its last picture until it answers, or the
        // session ends; no take-back of the connection's own goes.
        {"its picture lost while shown, the room answers",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             emit p.sgContentPictureLost();
             QCoreApplication::processEvents();
             EXPECT_EQ(c.onDisplayState(), BaseUnitConnection::REMOVINGFROMDISPLAY);
             answer(p, Protocol::NoError);
         },
         {"REMOVINGFROMDISPLAY its picture no longer reached the room 0"}, {"mpAddToDisplay(0)"}},
        {"its picture lost while shown, the session ends before the answer",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             emit p.sgContentPictureLost();
             QCoreApplication::processEvents();
             p.connected = false;
             emit p.sgBaseUnitDisconnected();
         },
         {"REMOVINGFROMDISPLAY connection lost 0"}, {"mpAddToDisplay(0)"}},
        {"its picture lost after the person's stop: the stop's answer ends it",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpRemoveFromDisplay();
             emit p.sgContentPictureLost();
             QCoreApplication::processEvents();
             answer(p, Protocol::NoError);
         },
         {"REMOVINGFROMDISPLAY asked by the person 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"the screen locked while shown, then unlocked",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpSetSystemIsLocked(true);
             answer(p, Protocol::NoError);
             c.mpSetSystemIsLocked(false); // brings nothing back
         },
         {"REMOVINGFROMDISPLAY screen locked 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"the screen locked while on its way",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             c.mpAddToDisplay(false);
             c.mpSetSystemIsLocked(true);
             answer(p, Protocol::NoError);
         },
         {"REMOVINGFROMDISPLAY screen locked 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"the computer goes to sleep while shown",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpTakeBackForSleep();
             answer(p, Protocol::NoError);
         },
         {"REMOVINGFROMDISPLAY the computer goes to sleep 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"the computer goes to sleep while on its way, and the session ends before the answer",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             c.mpAddToDisplay(false);
             c.mpTakeBackForSleep();
             p.connected = false;
             emit p.sgBaseUnitDisconnected();
         },
         {"REMOVINGFROMDISPLAY the computer goes to sleep 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"the desktop switched away while shown",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpSetCurrentDesktopIsOriginalDesktop(false);
             answer(p, Protocol::NoError);
         },
         {"REMOVINGFROMDISPLAY desktop switched away 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"the session ended while shown",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             p.connected = false;
             emit p.sgBaseUnitDisconnected();
         },
         {"ONDISPLAY connection lost 0"}, {"mpAddToDisplay(0)"}},
        {"the person's stop, then the session ended before the answer",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             show(c);
             c.mpRemoveFromDisplay();
             p.connected = false;
             emit p.sgBaseUnitDisconnected();
         },
         {"REMOVINGFROMDISPLAY asked by the person 0"}, {"mpAddToDisplay(0)", "mpRemoveFromDisplay"}},
        {"asked while the session is resumed: sent once it is back",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             emit p.sgSessionInterruptionChanged(1);
             c.mpAddToDisplay(false);
             c.mpAddToDisplay(false); // asked again meanwhile: one share
             EXPECT_EQ(c.onDisplayState(), BaseUnitConnection::ADDINGTODISPLAY);
             EXPECT_FALSE(journal().snapshot().contains("mpAddToDisplay(0)"));
             emit p.sgSessionInterruptionChanged(2);
             emit p.sgSessionInterruptionChanged(1);
             emit p.sgSessionInterruptionChanged(0);
             QCoreApplication::processEvents();
             c.mpIsOnDisplay(upserver::Content);
         },
         {}, {"mpAddToDisplay(0)"}},
        {"asked while the session is resumed, which is given up",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             emit p.sgSessionInterruptionChanged(1);
             c.mpAddToDisplay(false);
             p.connected = false;
             emit p.sgSessionInterruptionChanged(0);
             emit p.sgBaseUnitDisconnected();
             QCoreApplication::processEvents();
         },
         {"ADDINGTODISPLAY connection lost 0"}, {}},
        {"asked while the session is resumed, then stopped",
         [](BaseUnitConnection& c, FakeProtocol& p) {
             emit p.sgSessionInterruptionChanged(1);
             c.mpAddToDisplay(false);
             c.mpRemoveFromDisplay();
             emit p.sgSessionInterruptionChanged(0);
             QCoreApplication::processEvents();
         },
         {"ADDINGTODISPLAY asked by the person 0"}, {}},
    };
    for (const ShareOffCase& c : cases) {
        auto connection = connected();
        QStringList reports;
        QObject::connect(connection.get(), &BaseUnitConnection::sgShareOff,
                         [&](const client::ShareOff& off) { reports << text(off); });
        journal().take();
        c.steps(*connection, protocol());
        QStringList calls;
        for (const QString& call : journal().take())
            if (call.startsWith(QLatin1String("mpAddToDisplay")) || call == QLatin1String("mpRemoveFromDisplay"))
                calls << call;
        EXPECT_EQ(reports.join(';').toStdString(), c.reports.join(';').toStdString()) << c.name;
        EXPECT_EQ(calls.join(';').toStdString(), c.calls.join(';').toStdString()) << c.name;
        EXPECT_EQ(connection->onDisplayState(),
                  c.reports.isEmpty() ? BaseUnitConnection::ONDISPLAY : BaseUnitConnection::NOTONDISPLAY)
            << c.name;
    }
}

} // namespace
