// The lines the test Base Unit reports about a session's life, against the client's own session
// over TLS: started, a dropped control connection, its resume (with the passcode asked again),
// and each end, with the sources still shown when it ends (a shortened resume window throughout);
// and the client's own end of the session, said to the room.
#include "PeerThread.h"
#include "ReportingSession.h"

#include <QElapsedTimer>

#include <mutex>

namespace {

using namespace peertest;

// What happens after the share: the last step ends the session. "Unreachable": the room stops
// listening and drops the connection, so that no resume comes within the window.
enum class Road {
    DropResumeUnreachable, // the control connection dropped and resumed, then unreachable
    StopThenUnreachable,   // the client takes its share back, then unreachable
    DropRefused,           // the room refuses the resume
};

struct LifeCase {
    const char* name;
    const char* passcode; // "" for none
    Road road;
    std::vector<std::string> lines;
};

class PeerLife : public ReportingSession, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(PeerLife, ReportsEachStepAndTheSourcesTheSessionEndsWith)
{
    const LifeCase& c = GetParam();
    PeerOptions options;
    options.passcode = c.passcode;
    options.refuseResume = c.road == Road::DropRefused;
    // Long enough for a busy machine's client to resume a dropped connection within it (at 300 ms a
    // loaded two-core machine let the window end first), short enough to end an unreachable session soon.
    options.resumeWindowMs = 3000;
    startReporting(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    share();
    PeerSession* session = owner();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->life(), PeerSession::Life::Live);
    switch (c.road) {
    case Road::DropResumeUnreachable:
        session->drop();
        ASSERT_TRUE(spinUntil([&] { return hasLine("SESSION RESUMED 1") && count("connected") == 2; }, 15000))
            << ::testing::PrintToString(lines);
        break;
    case Road::StopThenUnreachable:
        handler()->removeFromDisplay(upserver::Content);
        ASSERT_TRUE(spinUntil([&] { return hasLine("UNSHARED shared-1"); }, 10000));
        break;
    case Road::DropRefused:
        session->drop();
        break;
    }
    if (c.road != Road::DropRefused) {
        peer->stopListening();
        session->drop();
    }
    ASSERT_TRUE(spinUntil([&] { return linesStarting("SESSION ENDED ") > 0; }, 20000));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(session->life(), PeerSession::Life::Ended);
    EXPECT_EQ(c.lines.back(), "SESSION ENDED 1 " + session->record().endReason);
    EXPECT_TRUE(session->compositor()->shownSources().empty());
    // Every source the room was told of is accounted for once.
    EXPECT_EQ(linesStarting("SHARED "),
              linesStarting("UNSHARED ") + linesStarting("TAKEN OFF ") + linesStarting("ENDED WITH SESSION "));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, PeerLife,
    ::testing::Values(
        LifeCase{"DropResumeUnreachable", "", Road::DropResumeUnreachable,
                 {"SESSION STARTED 1", "SHARED shared-1", "SESSION INTERRUPTED 1", "SESSION RESUMED 1",
                  "SESSION INTERRUPTED 1", "ENDED WITH SESSION shared-1", "SESSION ENDED 1 resume window over"}},
        LifeCase{"PasscodeAskedAgainOnResume", "62039917", Road::DropResumeUnreachable,
                 {"PASSCODE ASKED", "SESSION STARTED 1", "SHARED shared-1", "SESSION INTERRUPTED 1", "PASSCODE ASKED",
                  "SESSION RESUMED 1", "SESSION INTERRUPTED 1", "ENDED WITH SESSION shared-1",
                  "SESSION ENDED 1 resume window over"}},
        LifeCase{"StopThenUnreachable", "", Road::StopThenUnreachable,
                 {"SESSION STARTED 1", "SHARED shared-1", "UNSHARED shared-1", "SESSION INTERRUPTED 1",
                  "SESSION ENDED 1 resume window over"}},
        LifeCase{"ResumeRefused", "", Road::DropRefused,
                 {"SESSION STARTED 1", "SHARED shared-1", "SESSION INTERRUPTED 1", "ENDED WITH SESSION shared-1",
                  "SESSION ENDED 1 resume refused"}}),
    [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

// The client's own end of a session, against the Base Unit on a thread of its own (so that it
// reads while the client waits): Disconnect and Quit take the share back, say "protocol.disconnect"
// and close; the room hears it before the close returns and ends the session at once, never
// keeping it resumable. A room that does not read (its thread held) does not hold the client past
// its bounds.
enum class Leave {
    Disconnect, // UPServer::disconnectFromBaseUnit, as the window's Disconnect and REST's reach it
    Quit,       // the session destroyed, as the connection thread ends it on Quit
};

struct GoodbyeCase {
    const char* name;
    Leave leave;
    bool shared;   // the room shows the client's share when it leaves
    bool roomHeld; // the room reads nothing until the client has returned
    bool strayRelease = false; // a release() meets no hold before the room is held: the hold still holds
};

class Goodbye : public ::testing::TestWithParam<GoodbyeCase> {
protected:
    void SetUp() override
    {
        LogText::reset();
        PeerOptions options = peerOptions;
        options.report = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        };
        peer = std::make_unique<baseunitpeer::PeerThread>(options);
        ASSERT_TRUE(peer->start());
        server = std::make_unique<UPServer>(peer->address(), QStringLiteral("4.0.0"), false,
                                            std::make_shared<EDSNetworkConnectionClient>(), testCa());
        QObject::connect(server.get(), &UPServer::sgReadyToShare, [this] { ready = true; });
        QObject::connect(server.get(), &UPServer::sgCompositorProtocolHandlerCreated, [this](UPCompositorProtocolHandler* h) {
            QObject::connect(h, &UPCompositorProtocolHandler::sgIsOnDisplay, [this](upserver::StreamType) { shown = true; });
        });
        server->connectToBaseUnit();
    }
    void TearDown() override
    {
        server.reset();
        peer.reset();
    }
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    void share()
    {
        UPCompositorProtocolHandler* handler = server->compositorProtocolHandler().get();
        handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
        handler->addToDisplay(upserver::Content);
        handler->startNegotiation(upserver::Content);
        ASSERT_TRUE(spinUntil([&] { return shown; }, 10000));
    }

    PeerOptions peerOptions; // what the room does, set before SetUp
    std::unique_ptr<baseunitpeer::PeerThread> peer;
    std::unique_ptr<UPServer> server;
    bool ready = false;
    bool shown = false;

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

TEST_P(Goodbye, TheClientsDisconnectEndsTheSessionAtOnce)
{
    const GoodbyeCase& c = GetParam();
    ASSERT_TRUE(spinUntil([&] { return ready; }, 15000));
    std::vector<std::string> ended{"SESSION STARTED 1", "SESSION ENDED 1 client disconnected"};
    if (c.shared) {
        share();
        ended.insert(ended.begin() + 1, {"SHARED shared-1", "UNSHARED shared-1"});
    }
    if (c.strayRelease)
        peer->release();
    if (c.roomHeld)
        peer->hold(30000);
    QElapsedTimer clock;
    clock.start();
    if (c.leave == Leave::Disconnect)
        server->disconnectFromBaseUnit();
    else
        server.reset();
    const qint64 returnedMs = clock.elapsed();
    if (!c.roomHeld) {
        // Read as the close returns: the room heard the goodbye before the connection closed.
        EXPECT_EQ(lines(), ended);
        EXPECT_TRUE(LogText::contains("goodbye sent; the room closed"));
        EXPECT_FALSE(LogText::contains("the peer did not close"));
        return;
    }
    // Held: a take-back is left unanswered (its 2-s bound) and the goodbye then not waited for
    // again; without one the goodbye waits its own 2 s. Either way the client returns long before
    // the room's hold would end (30 s).
    EXPECT_LT(returnedMs, 10000);
    EXPECT_EQ(LogText::contains("did not answer every share and unshare request"), c.shared);
    EXPECT_TRUE(LogText::contains(std::string("the peer did not close within ") + (c.shared ? "0" : "2000") +
                                  " ms; the connection is aborted"));
    const std::vector<std::string> before(ended.begin(), ended.end() - 1 - (c.shared ? 1 : 0));
    EXPECT_EQ(lines(), before);
    peer->release();
    // What the client wrote waited in the room's socket, the take-back first: read now. The room
    // answers into a closed connection, and whether its goodbye is read before the reset that
    // brings is the room's matter (this one mostly sees a lost connection after a take-back).
    ASSERT_TRUE(spinUntil([&] { return lines().size() >= ended.size(); }, 10000)) << ::testing::PrintToString(lines());
    std::vector<std::string> seen = lines();
    const std::string last = seen.back();
    EXPECT_TRUE(last == "SESSION ENDED 1 client disconnected" || last == "SESSION INTERRUPTED 1") << last;
    seen.pop_back();
    EXPECT_EQ(seen, std::vector<std::string>(ended.begin(), ended.end() - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, Goodbye,
    ::testing::Values(GoodbyeCase{"Disconnect", Leave::Disconnect, true, false},
                      GoodbyeCase{"Quit", Leave::Quit, true, false},
                      GoodbyeCase{"DisconnectWithNothingShared", Leave::Disconnect, false, false},
                      GoodbyeCase{"DisconnectFromARoomThatDoesNotRead", Leave::Disconnect, true, true},
                      GoodbyeCase{"QuitFromARoomThatDoesNotRead", Leave::Quit, true, true},
                      GoodbyeCase{"DisconnectFromARoomHeldAfterAStrayRelease", Leave::Disconnect, true, true, true},
                      GoodbyeCase{"QuitWithNothingSharedFromARoomThatDoesNotRead", Leave::Quit, false, true}),
    [](const ::testing::TestParamInfo<GoodbyeCase>& info) { return std::string(info.param.name); });

// A session whose connection is already lost is not waited for: the room dropped it (and is gone,
// so no resume comes), and Disconnect closes at once, with no goodbye to wait on.
TEST_F(Goodbye, ALostConnectionIsNotWaitedFor)
{
    ASSERT_TRUE(spinUntil([&] { return ready; }, 15000));
    int interruption = 0;
    QObject::connect(server.get(), &UPServer::sgSessionInterruptionChanged, [&](int i) { interruption = i; });
    peer->run([](baseunitpeer::BaseUnitPeer& p) {
        p.stopListening();
        p.session(0)->drop();
    });
    ASSERT_TRUE(spinUntil([&] { return interruption != 0; }, 15000));
    server->disconnectFromBaseUnit();
    EXPECT_FALSE(LogText::contains("goodbye sent"));
    EXPECT_FALSE(LogText::contains("the peer did not close"));
}

// A room that resets the connection when the take-back arrives, while the client waits for its
// answer: the client ends the session at once, handles the loss once (one line), writes no goodbye
// into the dead connection, and reports no connection error for a session it ended itself.
class GoodbyeToAResettingRoom : public Goodbye {
protected:
    GoodbyeToAResettingRoom() { peerOptions.resetAtTakeBack = true; }
};

TEST_F(GoodbyeToAResettingRoom, EndsAtOnceAndHandlesTheLossOnce)
{
    ASSERT_TRUE(spinUntil([&] { return ready; }, 15000));
    share();
    int errors = 0;
    QObject::connect(server.get(), &UPServer::sgConnectionError, [&](const QString&) { ++errors; });
    QElapsedTimer clock;
    clock.start();
    server->disconnectFromBaseUnit();
    // Within the client's bounds (the reset ends the take-back's wait; no goodbye wait follows).
    EXPECT_LT(clock.elapsed(), 10000);
    // What the loss left queued runs before this.
    bool drained = false;
    QMetaObject::invokeMethod(server.get(), [&] { drained = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(spinUntil([&] { return drained; }, 5000));
    EXPECT_EQ(errors, 0);
    const std::string log = LogText::all();
    auto count = [&log](const std::string& part) {
        int n = 0;
        for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_LE(count("[EDSAbstractConnectionTLSChannel::handleError]"), 1) << log;
    EXPECT_EQ(count("the connection was lost while the session was ending"), 1) << log;
    EXPECT_EQ(count("goodbye sent"), 0) << log;
    // The client's engine is not told of the loss inside the teardown: it neither resumes nor closes.
    EXPECT_EQ(count("[UPProtocolHandler::resumeSessionStartedEvent]") + count("[UPProtocolHandler::channelClosedEvent]"),
              0)
        << log;
    ASSERT_TRUE(spinUntil([&] { return lines().size() >= 5; }, 10000)) << ::testing::PrintToString(lines());
    EXPECT_EQ(lines(), (std::vector<std::string>{"SESSION STARTED 1", "SHARED shared-1", "UNSHARED shared-1",
                                                 "TAKEBACK RESET shared-1", "SESSION INTERRUPTED 1"}));
}

// A session that comes after another is numbered on, and the passcode is never in a line.
TEST_F(ReportingSession, NumbersSessionsAndNeverReportsThePasscode)
{
    PeerOptions options;
    options.passcode = "40716628";
    startReporting(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    server->disconnectFromBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return hasLine("SESSION ENDED 1 client disconnected"); }, 10000));
    server->connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return hasLine("SESSION STARTED 2"); }, 15000));
    EXPECT_EQ(linesStarting("PASSCODE ASKED"), 2);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("40716628"), std::string::npos) << line;
}

} // namespace
