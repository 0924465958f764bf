// The lines the test Base Unit reports about a session's life, against the client's own session
// over TLS: started, a dropped control connection, its resume (with the passcode asked again),
// and each end, with the sources still shown when it ends (a shortened resume window throughout).
#include "ReportingSession.h"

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

// The client's Disconnect ends the session at once ("protocol.disconnect"), with the source it
// left shown. Disabled: UPServer::disconnectFromBaseUnit destroys the connection in the call that
// sends "protocol.disconnect" (EDSNetworkConnection's destructor aborts the socket), so the
// notification never leaves and the room sees a lost connection it keeps resumable.
TEST_F(ReportingSession, DISABLED_TheClientsDisconnectEndsTheSessionAtOnce)
{
    startReporting(PeerOptions());
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    share();
    server->disconnectFromBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return linesStarting("SESSION ") > 1; }, 10000));
    EXPECT_EQ(lines, (std::vector<std::string>{"SESSION STARTED 1", "SHARED shared-1", "ENDED WITH SESSION shared-1",
                                               "SESSION ENDED 1 client disconnected"}));
}

// A session that comes after another is numbered on, and the passcode is never in a line.
TEST_F(ReportingSession, NumbersSessionsAndNeverReportsThePasscode)
{
    PeerOptions options;
    options.passcode = "40716628";
    startReporting(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    server->disconnectFromBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return hasLine("SESSION INTERRUPTED 1"); }, 10000));
    server->connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return hasLine("SESSION STARTED 2"); }, 15000));
    EXPECT_EQ(linesStarting("PASSCODE ASKED"), 2);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("40716628"), std::string::npos) << line;
}

} // namespace
