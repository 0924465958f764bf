// The share as the core holds it, over a real connection thread and a scripted adapter: what
// interrupts the session follows the adapter's reports and ends with the session; the person's
// pause lives in the core and in the connection in step, ends with its share and with a fresh
// connection, and a share request while paused resumes the share instead of asking for another.
#include "ClientCoreSessionFixture.h"

#include "connection/tests/LogLines.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using sessiontest::Session;

namespace {

// Runs `event` on the scripted adapter in the connection thread, as the adapter would emit it.
void play(const std::function<void(connectiontest::FakeProtocol&)>& event)
{
    const auto protocol = connectiontest::script().last.lock();
    ASSERT_TRUE(protocol);
    QMetaObject::invokeMethod(
        protocol.get(), [p = protocol.get(), event] { event(*p); }, Qt::BlockingQueuedConnection);
}

// The adapter's calls since the last take, without the capture and LED lines that follow states.
QStringList shareCalls()
{
    QStringList calls;
    for (const QString& call : connectiontest::journal().take())
        if (call.startsWith(QLatin1String("mpAddToDisplay")) || call.startsWith(QLatin1String("mpRemoveFromDisplay")) ||
            call.startsWith(QLatin1String("mpPauseSharingRequest")))
            calls << call;
    return calls;
}

TEST_F(Session, TheInterruptionFollowsTheSessionAndEndsWithIt)
{
    establish();
    const IClientCore::ApplicationState state = core().mfGetAppState();
    QList<int> seen;
    QObject::connect(&core(), &ClientCore::sessionInterruptionChanged,
                     [&] { seen << core().mfGetSessionInterruption(); });
    for (const int value : {1, 2, 1, 0, 1})
        play([value](connectiontest::FakeProtocol& p) { emit p.sgSessionInterruptionChanged(value); });
    ASSERT_TRUE(coretest::spinUntil([&] { return seen.size() == 5; }));
    EXPECT_EQ(seen, (QList<int>{1, 2, 1, 0, 1}));
    EXPECT_EQ(core().mfGetAppState(), state) << "the application state stays what it was while interrupted";
    // The session given up: no longer interrupted, before the loss is told.
    int interruptionAtLoss = -1;
    QObject::connect(&core(), &ClientCore::baseUnitConnectionLost,
                     [&] { interruptionAtLoss = core().mfGetSessionInterruption(); });
    play([](connectiontest::FakeProtocol& p) { emit p.sgGivingUpOnConnection(0); });
    ASSERT_TRUE(coretest::spinUntil([&] { return interruptionAtLoss >= 0; }));
    EXPECT_EQ(interruptionAtLoss, int(IClientCore::NotInterrupted));
    EXPECT_EQ(seen.last(), int(IClientCore::NotInterrupted));
}

// The pause, step by step: what the core says and what reaches the adapter.
struct PauseStep {
    const char* what;
    std::function<void(ClientCore&)> step;
    bool paused;       // the core's sharingPaused after the step
    QStringList calls; // the adapter's share calls the step made
};

struct PauseSequence {
    const char* name;
    std::vector<PauseStep> steps;
};

class PauseSequences : public Session, public ::testing::WithParamInterface<PauseSequence> {};

void shown(ClientCore& core)
{
    core.mpAddToDisplay(false);
    ASSERT_TRUE(coretest::spinUntil([] { return connectiontest::journal().snapshot().contains("mpAddToDisplay(0)"); }));
    play([](connectiontest::FakeProtocol& p) { emit p.sgIsOnDisplay(upserver::Content); });
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetOnDisplayState() == 1; }));
}

void endedByTheRoom(ClientCore& core)
{
    play([](connectiontest::FakeProtocol& p) { emit p.sgIsNotOnDisplay(upserver::Content, Protocol::SharingNotAllowed); });
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetOnDisplayState() == 0; }));
}

TEST_P(PauseSequences, ThePauseLivesInTheCoreInStepWithTheConnection)
{
    establish();
    connectiontest::journal().take();
    connectiontest::takeLines();
    QSignalSpy changes(&core(), &ClientCore::sharingPausedChanged);
    int expectedChanges = 0;
    bool paused = false;
    for (const PauseStep& s : GetParam().steps) {
        s.step(core());
        coretest::spinFor(50); // what the connection thread does with it arrives meanwhile
        EXPECT_EQ(core().mfIsSharingPaused(), s.paused) << s.what;
        EXPECT_EQ(shareCalls().join(';').toStdString(), s.calls.join(';').toStdString()) << s.what;
        expectedChanges += s.paused != paused ? 1 : 0;
        paused = s.paused;
        EXPECT_EQ(changes.count(), expectedChanges) << s.what;
    }
}

const auto pauseStep = [](ClientCore& c) { c.mpPauseSharing(true); };
const auto resumeStep = [](ClientCore& c) { c.mpPauseSharing(false); };
const auto shareStep = [](ClientCore& c) { shown(c); };
const QStringList kShared{"mpAddToDisplay(0)"};
const QStringList kPaused{"mpPauseSharingRequest(1)"};
const QStringList kResumed{"mpPauseSharingRequest(0)"};

const std::vector<PauseSequence> kPauseSequences{
    {"paused_and_resumed",
     {{"share", shareStep, false, kShared}, {"pause", pauseStep, true, kPaused}, {"resume", resumeStep, false, kResumed}}},
    {"nothing_to_pause", {{"pause without a share", pauseStep, false, {}}, {"share", shareStep, false, kShared}}},
    {"a_share_request_resumes_it",
     {{"share", shareStep, false, kShared},
      {"pause", pauseStep, true, kPaused},
      {"start again (REST, window, host flow)", [](ClientCore& c) { c.mpAddToDisplay(false); }, false, kResumed}}},
    {"it_holds_through_a_resumed_session",
     {{"share", shareStep, false, kShared},
      {"pause", pauseStep, true, kPaused},
      {"the session drops",
       [](ClientCore&) { play([](connectiontest::FakeProtocol& p) { emit p.sgSessionInterruptionChanged(1); }); },
       true, {}},
      {"and is back",
       [](ClientCore&) {
           play([](connectiontest::FakeProtocol& p) {
               emit p.sgSessionInterruptionChanged(0);
               emit p.sgBaseUnitConnected();
           });
       },
       true, {}},
      {"a source switch", [](ClientCore& c) { c.mpSetContentSource(QStringLiteral(R"({"sourceType":"Window","sourceID":7})")); },
       true, {}}}},
    {"it_ends_with_its_share",
     {{"share", shareStep, false, kShared},
      {"pause", pauseStep, true, kPaused},
      {"the room takes it off", endedByTheRoom, false, {}},
      {"the next share is live", shareStep, false, kShared}}},
    {"it_ends_with_the_stop",
     {{"share", shareStep, false, kShared},
      {"pause", pauseStep, true, kPaused},
      {"stop", [](ClientCore& c) { c.mpRemoveFromDisplay(); }, false, {"mpRemoveFromDisplay"}}}},
    {"the_buttons_request_resumes_it",
     {{"share", shareStep, false, kShared},
      {"pause", pauseStep, true, kPaused},
      {"the connection resumed it on a request of its own (the Button's long press)",
       [](ClientCore& c) { emit c.connectionThread()->sgPausedShareResumedByRequest(); }, false, {}}}},
};

INSTANTIATE_TEST_SUITE_P(Core, PauseSequences, ::testing::ValuesIn(kPauseSequences),
                         [](const ::testing::TestParamInfo<PauseSequence>& info) { return info.param.name; });

// A share request while paused is told in the log in one line, and asks the room for nothing.
TEST_F(Session, AShareRequestWhilePausedIsLoggedOnce)
{
    establish();
    shown(core());
    core().mpPauseSharing(true);
    connectiontest::takeLines();
    core().mpAddToDisplay(false);
    coretest::spinFor(50);
    EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(),
                                              "[ClientCore::mpAddToDisplay] the share is paused: the request resumes it"),
              1);
    EXPECT_FALSE(core().mfIsSharingPaused());
}

// Sleep and wake, step by step: the delay of sleep is held from a share's start until it is over,
// which is when the room has answered its take-back or the connection ended (a wake alone does not
// end it); a sleep takes the share (asked for, shown or paused) back; the end is told as the sleep's.
struct SleepStep {
    const char* what;
    std::function<void(coretest::CoreRig&)> step;
    QStringList calls; // the adapter's share calls the step made
    bool held;         // the delay of sleep after the step
    QStringList told;  // what the core told of the share and the connection meanwhile
};

struct SleepSequence {
    const char* name;
    std::vector<SleepStep> steps;
};

class SleepSequences : public Session, public ::testing::WithParamInterface<SleepSequence> {};

TEST_P(SleepSequences, TheDelayOfSleepFollowsTheShareAndASleepTakesItBackFirst)
{
    establish();
    connectiontest::journal().take();
    QStringList told;
    QObject::connect(&core(), &ClientCore::shareEnded, [&](int reason, QString, bool wasPaused) {
        told << QStringLiteral("ended %1 %2").arg(reason).arg(wasPaused ? "paused" : "live");
    });
    QObject::connect(&core(), &ClientCore::baseUnitConnectionLost, [&] { told << QStringLiteral("lost"); });
    for (const SleepStep& s : GetParam().steps) {
        s.step(*rig);
        QStringList calls;
        // What the step sets off arrives from the connection thread: waited for, then compared.
        coretest::spinUntil([&] {
            calls += shareCalls();
            return calls == s.calls && rig->sleepDelay->isHeld() == s.held && told == s.told;
        });
        EXPECT_EQ(calls.join(';').toStdString(), s.calls.join(';').toStdString()) << s.what;
        EXPECT_EQ(rig->sleepDelay->isHeld(), s.held) << s.what;
        EXPECT_EQ(told.join(';').toStdString(), s.told.join(';').toStdString()) << s.what;
        told.clear();
    }
}

using Power = system_event::PowerEventObserver;
const auto power = [](Power::PowerEvent event) {
    return [event](coretest::CoreRig& rig) { ASSERT_TRUE(rig.power->send(event)); };
};
const auto showStep = [](coretest::CoreRig& rig) { shown(*rig.core); };
const auto askStep = [](coretest::CoreRig& rig) { rig.core->mpAddToDisplay(false); };
const auto roomAnswers = [](coretest::CoreRig&) {
    play([](connectiontest::FakeProtocol& p) { emit p.sgIsNotOnDisplay(upserver::Content, Protocol::NoError); });
};
const auto connectionLost = [](coretest::CoreRig&) {
    play([](connectiontest::FakeProtocol& p) {
        p.connected = false;
        emit p.sgBaseUnitDisconnected();
        emit p.sgGivingUpOnConnection(0);
    });
};
const QStringList kTakenBack{"mpRemoveFromDisplay"};
const QStringList kEndedAsleep{"ended 6 live"};

const std::vector<SleepSequence> kSleepSequences{
    {"shown",
     {{"share", showStep, kShared, true, {}},
      {"the computer goes to sleep", power(Power::Suspending), kTakenBack, true, {}},
      {"the room answers", roomAnswers, {}, false, kEndedAsleep},
      {"the computer wakes", power(Power::Resumed), {}, false, {}},
      {"a share after waking", showStep, kShared, true, {}}}},
    {"paused",
     {{"share", showStep, kShared, true, {}},
      {"pause", [](coretest::CoreRig& rig) { rig.core->mpPauseSharing(true); }, kPaused, true, {}},
      {"the computer goes to sleep", power(Power::Suspending), kTakenBack, true, {}},
      {"the room answers", roomAnswers, {}, false, {"ended 6 paused"}}}},
    {"asked_not_shown_yet",
     {{"share asked", askStep, kShared, true, {}},
      {"the computer goes to sleep", power(Power::Suspending), kTakenBack, true, {}},
      {"the room answers", roomAnswers, {}, false, kEndedAsleep}}},
    {"nothing_shared",
     {{"the computer goes to sleep", power(Power::Suspending), {}, false, {}},
      {"the computer wakes", power(Power::Resumed), {}, false, {}}}},
    {"the_room_answers_after_the_wake",
     {{"share", showStep, kShared, true, {}},
      {"the computer goes to sleep", power(Power::Suspending), kTakenBack, true, {}},
      {"the computer wakes: the room still holds the share", power(Power::Resumed), {}, true, {}},
      {"the room's late answer", roomAnswers, {}, false, kEndedAsleep}}},
    {"the_connection_ends_before_the_answer",
     {{"share", showStep, kShared, true, {}},
      {"the computer goes to sleep", power(Power::Suspending), kTakenBack, true, {}},
      {"the connection is lost", connectionLost, {}, false, {"ended 6 live", "lost"}}}},
    {"the_persons_stop_holds_until_the_room_answers",
     {{"share", showStep, kShared, true, {}},
      {"stop", [](coretest::CoreRig& rig) { rig.core->mpRemoveFromDisplay(); }, kTakenBack, true, {}},
      {"the computer goes to sleep before the answer", power(Power::Suspending), {}, true, {}},
      {"the room answers", roomAnswers, {}, false, {}}}},
    {"a_closed_lid_alone_shares_on",
     {{"share", showStep, kShared, true, {}},
      {"the lid closed (on a dock)", power(Power::LidClosed), {}, true, {}},
      {"the lid opened", power(Power::LidOpened), {}, true, {}}}},
    {"no_delay_offered",
     {{"logind refuses", [](coretest::CoreRig& rig) { rig.sleepDelay->refuse = true; }, {}, false, {}},
      {"share", showStep, kShared, false, {}},
      {"the computer goes to sleep", power(Power::Suspending), kTakenBack, false, {}},
      {"the room answers", roomAnswers, {}, false, kEndedAsleep}}},
};

INSTANTIATE_TEST_SUITE_P(Core, SleepSequences, ::testing::ValuesIn(kSleepSequences),
                         [](const ::testing::TestParamInfo<SleepSequence>& info) { return info.param.name; });

// A fresh connection starts live and uninterrupted, whatever the last one left.
TEST_F(Session, AFreshConnectionEndsThePauseAndTheInterruption)
{
    establish();
    shown(core());
    core().mpPauseSharing(true);
    play([](connectiontest::FakeProtocol& p) { emit p.sgSessionInterruptionChanged(2); });
    ASSERT_TRUE(coretest::spinUntil([&] { return core().mfGetSessionInterruption() == 2; }));
    core().mpSafeDisconnectFromBaseUnit();
    EXPECT_FALSE(core().mfIsSharingPaused());
    EXPECT_EQ(core().mfGetSessionInterruption(), int(IClientCore::NotInterrupted));
    ASSERT_TRUE(coretest::spinUntil([&] { return !core().isWaitingForConnectionThread(); }));
    establish();
    EXPECT_FALSE(core().mfIsSharingPaused());
    EXPECT_EQ(core().mfGetSessionInterruption(), int(IClientCore::NotInterrupted));
}

} // namespace

#include "connection/BaseUnitConnection.h"
#include "core/ShareOffVerdict.h"

namespace {

// The verdict on every report of a share gone off the display.
TEST(ShareOffVerdictTable, OwnStopsAreNothingNeverShownIsRefusedShownIsEnded)
{
    using C = client::ShareOff;
    constexpr int adding = BaseUnitConnection::ADDINGTODISPLAY, shown = BaseUnitConnection::ONDISPLAY,
                  removing = BaseUnitConnection::REMOVINGFROMDISPLAY;
    struct Row {
        int before, cause, code;
        const char* roomReason;
        const char* verdict; // "nothing", "refused <code> <room's reason>", "ended <reason> <room's reason>"
    };
    const std::vector<Row> rows{
        {removing, C::AskedByPerson, 0, "", "nothing"},
        {adding, C::AskedByPerson, 0, "", "nothing"},
        {adding, C::Reported, 3003, "", "refused 3003"},
        {adding, C::Reported, 1000, "", "refused 1000"},
        {adding, C::Reported, 0, "", "refused 1000"},
        {adding, C::Reported, 10001, "", "refused 10001"},
        {adding, C::TakenOffByRoom, 3003, "Sharing not allowed", "refused 3003 Sharing not allowed"},
        {adding, C::TakenOffByRoom, 0, "Presenter only", "refused 1000 Presenter only"},
        {shown, C::TakenOffByRoom, 3003, "Sharing not allowed", "ended 0 Sharing not allowed"},
        {shown, C::TakenOffByRoom, 1000, "", "ended 0"},
        {shown, C::Reported, 1000, "", "ended 0"},
        {shown, C::Reported, 10001, "", "ended 3"},
        {removing, C::ScreenLocked, 0, "", "ended 2"},
        {removing, C::DesktopSwitched, 0, "", "ended 4"},
        {removing, C::ComputerSleeps, 0, "", "ended 6"},
        {removing, C::PictureLost, 0, "", "ended 3"}, // the room answered the take-back of a lost picture
        {adding, C::ComputerSleeps, 0, "", "ended 6"}, // asked while resumed, never sent: ended all the same
        {shown, C::ConnectionLost, 0, "", "ended 1"},
        {adding, C::ConnectionLost, 0, "", "ended 1"},
        {removing, C::Reported, 0, "", "nothing"},
    };
    for (const Row& row : rows) {
        client::ShareOff off;
        off.stateBefore = row.before;
        off.cause = row.cause;
        off.code = row.code;
        off.roomReason = QString::fromLatin1(row.roomReason);
        const ShareOffVerdict v = ShareOffVerdict::of(off);
        QString said = QStringLiteral("nothing");
        if (v.kind == ShareOffVerdict::Refused)
            said = QStringLiteral("refused %1 %2").arg(v.refusalCode).arg(v.roomReason).trimmed();
        else if (v.kind == ShareOffVerdict::Ended)
            said = QStringLiteral("ended %1 %2").arg(v.endReason).arg(v.roomReason).trimmed();
        EXPECT_EQ(said.toStdString(), std::string(row.verdict))
            << row.before << " " << client::shareOffCauseName(row.cause) << " " << row.code;
    }
}

// What the core tells, through the real connection thread: once per share, at once, with the pause
// that ended with it; a loss of the session while sharing before the loss itself.
TEST_F(Session, TheEndOfEveryShareIsToldOnceAndTheLossBeforeTheLoss)
{
    establish();
    QStringList told;
    QObject::connect(&core(), &ClientCore::shareEnded, [&](int reason, QString roomReason, bool wasPaused) {
        told << QStringLiteral("ended %1 %2 %3").arg(reason).arg(roomReason).arg(wasPaused ? "paused" : "live");
    });
    QObject::connect(&core(), &ClientCore::shareRefused, [&](int code) { told << QStringLiteral("refused %1").arg(code); });
    QObject::connect(&core(), &ClientCore::baseUnitConnectionLost, [&] { told << QStringLiteral("lost"); });

    // Refused while on its way.
    core().mpAddToDisplay(false);
    ASSERT_TRUE(coretest::spinUntil([&] { return core().mfGetOnDisplayState() == 2; }));
    play([](connectiontest::FakeProtocol& p) { emit p.sgIsNotOnDisplay(upserver::Content, Protocol::SharingNotAllowed); });
    ASSERT_TRUE(coretest::spinUntil([&] { return told.size() == 1; }));
    // Taken off by the room while paused: told with its reason and the pause.
    shown(core());
    core().mpPauseSharing(true);
    play([](connectiontest::FakeProtocol& p) {
        emit p.sgContentTakenOffByRoom(QStringLiteral("Sharing not allowed"));
        emit p.sgIsNotOnDisplay(upserver::Content, Protocol::SharingNotAllowed);
        emit p.sgIsNotOnDisplay(upserver::Content, Protocol::Refused); // a later answer tells nothing
    });
    ASSERT_TRUE(coretest::spinUntil([&] { return told.size() == 2; }));
    EXPECT_FALSE(core().mfIsSharingPaused());
    // The person's own stop: nothing.
    shown(core());
    core().mpRemoveFromDisplay();
    play([](connectiontest::FakeProtocol& p) { emit p.sgIsNotOnDisplay(upserver::Content, Protocol::NoError); });
    // The session lost while sharing.
    shown(core());
    play([](connectiontest::FakeProtocol& p) {
        p.connected = false;
        emit p.sgBaseUnitDisconnected();
        emit p.sgGivingUpOnConnection(0);
    });
    ASSERT_TRUE(coretest::spinUntil([&] { return told.contains(QStringLiteral("lost")); }));
    coretest::spinFor(50);
    EXPECT_EQ(told, (QStringList{"refused 3003", "ended 0 Sharing not allowed paused", "ended 1  live", "lost"}));
}

// Every share request that asks for a new share is told before it goes to the connection, so before
// the room's answer, however soon that comes (here at once): the core's own, whatever road called it
// (the window, REST, a command), and one the connection made itself (the Button's), as its state
// comes. A request that asks for no new share (one starting or shown, a paused share resumed, the
// screen locked) tells nothing.
TEST_F(Session, EveryShareRequestIsToldBeforeTheRoomsAnswerToIt)
{
    BaseUnitConnectionThread* thread = establish();
    QStringList told;
    QObject::connect(&core(), &ClientCore::shareAsked, [&](int request) { told << QStringLiteral("asked %1").arg(request); });
    QObject::connect(&core(), &ClientCore::shareRefused, [&](int code) { told << QStringLiteral("refused %1").arg(code); });
    QObject::connect(&core(), &ClientCore::shareEnded, [&](int reason, QString, bool) { told << QStringLiteral("ended %1").arg(reason); });
    play([](connectiontest::FakeProtocol& p) {
        p.onAddToDisplay = [](connectiontest::FakeProtocol& q) {
            emit q.sgIsNotOnDisplay(upserver::Content, Protocol::SharingNotAllowed);
        };
    });
    const auto last = [&] { return told.isEmpty() ? QString() : told.last(); };
    emit thread->sgReadyToShare();
    ASSERT_EQ(core().mfGetAppState(), IClientCore::READYTOSHARE);
    for (int request = 1; request <= 3; ++request) {
        core().mpAddToDisplay(false);
        EXPECT_EQ(last(), QStringLiteral("asked %1").arg(request)) << "told as the request goes";
        ASSERT_TRUE(coretest::spinUntil([&] { return last() == QLatin1String("refused 3003"); }));
    }
    // The connection's own request (the Button's click asks the connection, not the core).
    thread->mpAddToDisplay(false);
    ASSERT_TRUE(coretest::spinUntil([&] { return last() == QLatin1String("refused 3003") && told.size() == 8; }));
    EXPECT_EQ(told, (QStringList{"asked 1", "refused 3003", "asked 2", "refused 3003", "asked 3", "refused 3003",
                                 "asked 4", "refused 3003"}));
    play([](connectiontest::FakeProtocol& p) { p.onAddToDisplay = nullptr; });
    // Requests that ask for no new share.
    shown(core());
    told.clear();
    core().mpAddToDisplay(false);
    core().mpPauseSharing(true);
    core().mpAddToDisplay(false); // resumes the paused share
    core().mpOnSystemLocked();    // takes the share back
    ASSERT_TRUE(coretest::spinUntil([&] { return core().mfGetOnDisplayState() != 1; }));
    core().mpAddToDisplay(false);
    // Once the connection has handled every request and its reports have arrived.
    play([](connectiontest::FakeProtocol&) {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(told.filter(QStringLiteral("asked")).isEmpty()) << told.join(", ").toStdString();
    core().mpOnSystemUnlocked();
}

// A loss the connection did not report as the share's end (a variant's own disconnection) is told
// as the share's end all the same, before the loss.
TEST_F(Session, ALossThatEndsNoShareByItselfIsToldAsTheEndOfTheShare)
{
    BaseUnitConnectionThread* thread = establish();
    shown(core());
    QStringList told;
    QObject::connect(&core(), &ClientCore::shareEnded,
                     [&](int reason, QString, bool wasPaused) { told << QStringLiteral("ended %1 %2").arg(reason).arg(wasPaused); });
    QObject::connect(&core(), &ClientCore::baseUnitConnectionLost, [&] { told << QStringLiteral("lost"); });
    core().mpPauseSharing(true);
    emit thread->sgDisconnected(0);
    EXPECT_EQ(told, (QStringList{"ended 1 1", "lost"}));
}

} // namespace
