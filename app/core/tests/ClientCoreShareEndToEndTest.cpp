// The client core sharing for real (ShareRoad.h): one share at a time whatever asks twice, live or
// paused; every source the room was told of taken back by Stop, Disconnect and Quit, also while a
// share starts; a room with a passcode that drops the connection during a share, and what the
// core says meanwhile.
#include "ShareRoad.h"

#include "connection/tests/LogLines.h"

#include <testsupport/NamespacedTest.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

const char* const kShareMarker = "LUMA_CLIENTCORE_SHARE_NETNS";

bool runShareInner(const std::string& test) { return testsupport::runsInOwnNetworkNamespace(test, kShareMarker); }

// What the core tells of the ends of shares: "ended <reason> <room's reason> <paused|live>",
// "refused <code>", and "lost" for the connection's loss.
void recordTold(ClientCore& core, QStringList& told)
{
    QObject::connect(&core, &ClientCore::shareEnded, [&told](int reason, QString roomReason, bool wasPaused) {
        told << QStringLiteral("ended %1 %2 %3").arg(reason).arg(roomReason).arg(wasPaused ? "paused" : "live");
    });
    QObject::connect(&core, &ClientCore::shareRefused, [&told](int code) { told << QStringLiteral("refused %1").arg(code); });
    QObject::connect(&core, &ClientCore::baseUnitConnectionLost, [&told] { told << QStringLiteral("lost"); });
}

struct BalanceRow {
    const char* name;
    std::function<void(coretest::ShareRoad&)> act; // what the person (or REST, or the host flow) does
    std::function<void(coretest::ShareRoad&)> end; // Stop, Disconnect or Quit
};

void stop(coretest::ShareRoad& road) { road.core()->mpRemoveFromDisplay(); }
void disconnect(coretest::ShareRoad& road) { road.core()->mpSafeDisconnectFromBaseUnit(); }
void quit(coretest::ShareRoad& road)
{
    road.core()->mpOnExitFromApplication();
    ASSERT_TRUE(coretest::spinUntil([&] { return road.core()->isExiting() && !road.core()->connectionThread(); }, 20000));
}

TEST(ClientCoreShareEndToEnd, OneShareAtATimeAndEverySourceTheRoomWasToldOfIsTakenBack)
{
    if (!runShareInner("ClientCoreShareEndToEnd.OneShareAtATimeAndEverySourceTheRoomWasToldOfIsTakenBack"))
        return;
    const auto twice = [](coretest::ShareRoad& r) {
        r.ask();
        r.ask(); // a double click: the second before the room answered the first
        ASSERT_TRUE(r.shares());
    };
    const auto againWhileShown = [](coretest::ShareRoad& r) {
        r.ask();
        ASSERT_TRUE(r.shares());
        r.core()->mpAddToDisplay(false); // REST "start" while live
        r.core()->mpAddToDisplay(true);  // REST "FULLSCREEN" while live
    };
    const auto againWhilePaused = [](coretest::ShareRoad& r) {
        r.ask();
        ASSERT_TRUE(r.shares());
        r.core()->mpPauseSharing(true);
        r.core()->mpAddToDisplay(false); // REST "start" while paused: resumes it
        EXPECT_FALSE(r.core()->mfIsSharingPaused());
        r.core()->mpPauseSharing(true);
        r.core()->mpAddToDisplay(true); // and "FULLSCREEN"
        EXPECT_FALSE(r.core()->mfIsSharingPaused());
    };
    const auto starting = [](coretest::ShareRoad& r) { r.ask(); };
    const auto shown = [](coretest::ShareRoad& r) {
        r.ask();
        ASSERT_TRUE(r.shares());
    };
    const std::vector<BalanceRow> rows{
        {"twice, then stop", twice, stop},
        {"twice, then disconnect", twice, disconnect},
        {"again while shown, then disconnect", againWhileShown, disconnect},
        {"again while paused, then stop", againWhilePaused, stop},
        {"again while paused, then quit", againWhilePaused, quit},
        {"disconnect while starting", starting, disconnect},
        {"quit while starting", starting, quit},
        {"disconnect while shown", shown, disconnect},
        {"quit while shown", shown, quit},
    };
    for (const BalanceRow& row : rows) {
        SCOPED_TRACE(row.name);
        coretest::ShareRoad road;
        ASSERT_TRUE(road.open());
        row.act(road);
        row.end(road);
        if (road.core()->mfIsConnected()) // Stop: the session stays; the room answers the unshare
            ASSERT_TRUE(coretest::spinUntil([&] { return road.room().balanced(); }, 10000)) << road.room().text();
        const coretest::RoomRecord room = road.room();
        EXPECT_EQ(room.shared.size(), 1u) << room.text();
        EXPECT_TRUE(room.balanced()) << room.text();
    }
}

// A room with a passcode drops the connection during a paused share: the core says that the session
// is being resumed, then that the room asks for its passcode again (before it asks), and after the
// passcode that it is back; the application state stays "sharing" and the pause holds throughout;
// after Resume, the share goes on.
TEST(ClientCoreShareEndToEnd, ADroppedSessionWithAPasscodeIsToldUntilItIsBack)
{
    if (!runShareInner("ClientCoreShareEndToEnd.ADroppedSessionWithAPasscodeIsToldUntilItIsBack"))
        return;
    coretest::ShareRoad road;
    ASSERT_TRUE(road.open());
    road.ask();
    ASSERT_TRUE(road.shares());
    ClientCore& core = *road.core();
    core.mpPauseSharing(true);
    QStringList told;
    QObject::connect(&core, &ClientCore::sessionInterruptionChanged,
                     [&] { told << QStringLiteral("interruption %1").arg(core.mfGetSessionInterruption()); });
    QObject::connect(&core, &ClientCore::sgAuthenticationAskForPasscode, [&](int type, int length) {
        told << QStringLiteral("ask %1 %2 while %3").arg(type).arg(length).arg(core.mfGetSessionInterruption());
    });
    QStringList states;
    QObject::connect(&core, &ClientCore::sgStateChanged,
                     [&] { states << ClientCore::applicationStateName(core.mfGetAppState()); });
    road.typePasscode = false;
    road.peer->run([](baseunitpeer::BaseUnitPeer& p) { p.session(0)->drop(); });
    ASSERT_TRUE(coretest::spinUntil([&] { return told.size() >= 3; }, 30000)) << told.join(';').toStdString();
    EXPECT_EQ(told, (QStringList{"interruption 1", "interruption 2", "ask 1 6 while 2"}));
    EXPECT_EQ(core.mfGetAppState(), IClientCore::SHARING);
    EXPECT_TRUE(core.mfIsSharingPaused());
    core.mpSetPasscodeForConnection(QString::fromLatin1(coretest::kRoomPasscode));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetSessionInterruption() == 0; }, 30000))
        << told.join(';').toStdString();
    EXPECT_EQ(told.mid(3), (QStringList{"interruption 1", "interruption 0"}));
    EXPECT_TRUE(states.isEmpty()) << states.join(';').toStdString();
    EXPECT_TRUE(core.mfIsSharingPaused()) << "the pause holds through the resumed session";
    // Resumed by the person: pictures reach the room again.
    const int frames = road.dataPlane->frameCount();
    core.mpPauseSharing(false);
    testsupport::runProcess("xsetroot", {"-solid", "navy"}, "", 5000);
    EXPECT_TRUE(coretest::spinUntil([&] { return road.dataPlane->frameCount() > frames; }, 20000));
    core.mpSafeDisconnectFromBaseUnit();
    EXPECT_TRUE(road.room().balanced()) << road.room().text();
}

// The same room reached by its address (the room's own name, "Test Room", is known to no resolver
// here): a wrong passcode at the resumed prompt is told as a wrong passcode and asked again on a
// new resuming connection to that address, the state stays "sharing" and nothing is told as lost
// or failed; the right one resumes the room's session, and pictures reach the room again.
TEST(ClientCoreShareEndToEnd, AWrongPasscodeAtAResumedPromptIsAskedAgainAndTheShareGoesOn)
{
    if (!runShareInner("ClientCoreShareEndToEnd.AWrongPasscodeAtAResumedPromptIsAskedAgainAndTheShareGoesOn"))
        return;
    coretest::ShareRoad road;
    ASSERT_TRUE(road.start());
    ClientCore& core = *road.core();
    core.mpConnectToBaseUnitOverNetwork(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetAppState() == IClientCore::READYTOSHARE; }, 30000));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetMeetingRoomName() == QLatin1String("Test Room"); }, 10000));
    road.ask();
    ASSERT_TRUE(road.shares());
    QStringList told;
    QObject::connect(&core, &ClientCore::passcodeError, [&] { told << QStringLiteral("wrong passcode"); });
    QObject::connect(&core, &ClientCore::connectionError, [&](QString e) { told << QStringLiteral("error ") + e; });
    QObject::connect(&core, &ClientCore::baseUnitConnectionLost, [&] { told << QStringLiteral("lost"); });
    QObject::connect(&core, &ClientCore::shareEnded, [&](int reason) { told << QStringLiteral("ended %1").arg(reason); });
    QStringList states;
    QObject::connect(&core, &ClientCore::sgStateChanged,
                     [&] { states << ClientCore::applicationStateName(core.mfGetAppState()); });
    road.typePasscode = false;
    const int asked = road.asks;
    road.peer->run([](baseunitpeer::BaseUnitPeer& p) { p.session(0)->drop(); });
    ASSERT_TRUE(coretest::spinUntil([&] { return road.asks == asked + 1; }, 30000));
    core.mpSetPasscodeForConnection(QStringLiteral("000000"));
    ASSERT_TRUE(coretest::spinUntil([&] { return road.asks == asked + 2; }, 30000)) << told.join(';').toStdString();
    EXPECT_EQ(told, QStringList{QStringLiteral("wrong passcode")});
    EXPECT_EQ(core.mfGetSessionInterruption(), int(IClientCore::ResumeAwaitsPasscode));
    EXPECT_EQ(core.mfGetAppState(), IClientCore::SHARING);
    core.mpSetPasscodeForConnection(QString::fromLatin1(coretest::kRoomPasscode));
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetSessionInterruption() == 0; }, 30000))
        << told.join(';').toStdString();
    EXPECT_EQ(told, QStringList{QStringLiteral("wrong passcode")});
    EXPECT_TRUE(states.isEmpty()) << states.join(';').toStdString();
    int resumes = -1;
    int sessions = 0;
    road.peer->run([&](baseunitpeer::BaseUnitPeer& p) {
        resumes = p.session(0)->record().resumes;
        for (int i = 0; i < p.sessionCount(); ++i)
            sessions += p.session(i)->number() > 0 ? 1 : 0;
    });
    EXPECT_EQ(resumes, 1) << "the room's own session goes on";
    EXPECT_EQ(sessions, 1) << "no new session was started";
    const int frames = road.dataPlane->frameCount();
    testsupport::runProcess("xsetroot", {"-solid", "navy"}, "", 5000);
    EXPECT_TRUE(coretest::spinUntil([&] { return road.dataPlane->frameCount() > frames; }, 20000));
    core.mpSafeDisconnectFromBaseUnit();
    EXPECT_TRUE(road.room().balanced()) << road.room().text();
}

} // namespace

namespace {

struct EndRow {
    const char* name;
    baseunitpeer::PeerOptions options;
    bool dataPlane;
    std::function<void(coretest::ShareRoad&)> before; // the share as it stands (shown, paused, asked)
    std::function<void(coretest::ShareRoad&)> event;  // what ends it
    QStringList told; // shareEnded "ended <reason> <room's reason> <paused|live>", shareRefused "refused <code>", "lost"
};

baseunitpeer::PeerOptions refusing(int code)
{
    baseunitpeer::PeerOptions o;
    o.refuseShareCode = code;
    return o;
}

// Every end of a share the person did not ask for, and every refusal, told once with its reason,
// at the room and the machine as they happen; the state reads "ready to share" after.
TEST(ClientCoreShareEndToEnd, EveryShareThatEndsUnaskedIsToldWithItsReason)
{
    if (!runShareInner("ClientCoreShareEndToEnd.EveryShareThatEndsUnaskedIsToldWithItsReason"))
        return;
    const auto live = [](coretest::ShareRoad& r) {
        r.ask();
        ASSERT_TRUE(r.shares());
    };
    const auto paused = [live](coretest::ShareRoad& r) {
        live(r);
        r.core()->mpPauseSharing(true);
    };
    const auto asked = [](coretest::ShareRoad& r) { r.ask(); };
    const auto takenOff = [](coretest::ShareRoad& r) {
        r.peer->run([](baseunitpeer::BaseUnitPeer& p) {
            p.lastSession()->compositor()->unshareOnScreen("shared-1", "Sharing not allowed");
        });
    };
    const auto locked = [](coretest::ShareRoad& r) {
        r.core()->mpOnSystemLocked();
        ASSERT_TRUE(coretest::spinUntil([&] { return r.core()->mfGetAppState() == IClientCore::READYTOSHARE; }, 20000));
        r.core()->mpOnSystemUnlocked(); // brings nothing back
    };
    const auto switched = [](coretest::ShareRoad& r) {
        r.core()->mpOnNoLongerOnOriginalDesktop();
        ASSERT_TRUE(coretest::spinUntil([&] { return r.core()->mfGetAppState() == IClientCore::READYTOSHARE; }, 20000));
        r.core()->mpOnBackToOriginalDeskop();
    };
    const auto networkBroke = [](coretest::ShareRoad& r) { r.dataPlane.reset(); };
    const auto roomGone = [](coretest::ShareRoad& r) { r.peer.reset(); };
    const auto nothing = [](coretest::ShareRoad&) {};
    const std::vector<EndRow> rows{
        {"taken off by the room", {}, true, live, takenOff, {"ended 0 Sharing not allowed live"}},
        {"taken off by the room while paused", {}, true, paused, takenOff, {"ended 0 Sharing not allowed paused"}},
        {"the screen locked", {}, true, live, locked, {"ended 2  live"}},
        {"the screen locked while paused", {}, true, paused, locked, {"ended 2  paused"}},
        {"the desktop switched away", {}, true, live, switched, {"ended 4  live"}},
        {"the network that carries the picture broke", {}, true, live, networkBroke, {"ended 3  live"}},
        {"the room gone for good", {}, true, paused, roomGone, {"ended 1  paused", "lost"}},
        {"refused: sharing not allowed", refusing(3003), true, asked, nothing, {"refused 3003"}},
        {"refused: a general refusal", refusing(1000), true, asked, nothing, {"refused 1000"}},
        {"its picture could not reach the room", {}, false, asked, nothing, {"refused 10001"}},
    };
    for (const EndRow& row : rows) {
        SCOPED_TRACE(row.name);
        coretest::ShareRoad road(row.options);
        ASSERT_TRUE(road.open(row.dataPlane));
        QStringList told;
        ClientCore& core = *road.core();
        recordTold(core, told);
        row.before(road);
        row.event(road);
        ASSERT_TRUE(coretest::spinUntil([&] { return told.size() >= row.told.size(); }, 40000))
            << told.join(';').toStdString();
        coretest::spinFor(300); // told once
        EXPECT_EQ(told, row.told);
        EXPECT_FALSE(core.mfIsSharingPaused());
        EXPECT_NE(core.mfGetAppState(), IClientCore::SHARING);
    }
}

// A share asked over REST while the session is being resumed (the window offers none then) is
// kept, and asked of the room once the session is back; nothing fails in the meantime.
TEST(ClientCoreShareEndToEnd, AShareAskedWhileTheSessionIsResumedIsAskedOnceItIsBack)
{
    if (!runShareInner("ClientCoreShareEndToEnd.AShareAskedWhileTheSessionIsResumedIsAskedOnceItIsBack"))
        return;
    coretest::ShareRoad road;
    ASSERT_TRUE(road.open());
    ClientCore& core = *road.core();
    QStringList told;
    recordTold(core, told);
    road.typePasscode = false;
    road.peer->run([](baseunitpeer::BaseUnitPeer& p) { p.session(0)->drop(); });
    ASSERT_TRUE(coretest::spinUntil([&] { return core.mfGetSessionInterruption() == 2; }, 30000));
    road.ask();
    coretest::spinFor(500);
    EXPECT_TRUE(road.room().shared.empty()) << road.room().text();
    EXPECT_TRUE(told.isEmpty()) << told.join(';').toStdString();
    EXPECT_EQ(core.mfGetOnDisplayState(), 2);
    core.mpSetPasscodeForConnection(QString::fromLatin1(coretest::kRoomPasscode));
    ASSERT_TRUE(road.shares()) << told.join(';').toStdString();
    EXPECT_EQ(road.room().shared.size(), 1u) << road.room().text();
    EXPECT_TRUE(told.isEmpty()) << told.join(';').toStdString();
    core.mpSafeDisconnectFromBaseUnit();
    EXPECT_TRUE(road.room().balanced()) << road.room().text();
}

} // namespace
