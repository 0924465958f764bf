// The Base Unit's own commands (PeerCommandFile, the program's --command-file) against the client's
// session over TLS: "unshare" reaches the client as "sourcesUnsharedNotification" with its reason,
// waits for an interrupted session to resume, and is never played to a session that came later;
// "drop" closes the control connection, and the client resumes.
#include "PeerCommandFile.h"
#include "ReportingSession.h"

#include "testsupport/TempDir.h"

#include <QProcess>

#include <fstream>

namespace {

using namespace peertest;

void append(const std::string& path, const std::string& line)
{
    std::ofstream(path, std::ios::app) << line << '\n';
}

TEST_F(ReportingSession, AnUnshareWrittenDuringAnInterruptionIsPlayedOnceTheSessionResumes)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("commands");
    startReporting(PeerOptions());
    baseunitpeer::PeerCommandFile commands(QString::fromStdString(path), [this](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    share();
    commands.follow(*peer); // the session is seen live before anything is written

    server->setAttemptInterval(1500); // the room is back before the resume attempts run out
    peer->stopListening();
    owner()->drop();
    ASSERT_TRUE(spinUntil([&] { return owner()->life() == PeerSession::Life::Interrupted; }, 10000));
    append(path, "unshare Screen is full");
    commands.follow(*peer);
    EXPECT_FALSE(hasLine("PLAYED unshare Screen is full")); // nothing can reach the client now

    ASSERT_TRUE(peer->listen());
    ASSERT_TRUE(spinUntil([&] { return hasLine("SESSION RESUMED 1"); }, 15000));
    commands.follow(*peer);
    ASSERT_TRUE(spinUntil([&] { return hasCompositor("not-on-display 0 3002"); }, 10000));
    EXPECT_TRUE(handler()->stream(upserver::Content)._sharedSourceID.empty());
    EXPECT_EQ(owner()->compositor()->record().takenOff, (std::vector<std::string>{"shared-1"}));

    // A second client's session starts after the line: it is not played to it, nor again to the first.
    UPServer second(peer->address(), QStringLiteral("4.0.0"), false, std::make_shared<EDSNetworkConnectionClient>(),
                    testCa());
    second.setAttemptInterval(20);
    bool secondReady = false;
    QObject::connect(&second, &UPServer::sgReadyToShare, [&] { secondReady = true; });
    second.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return secondReady; }, 15000));
    commands.follow(*peer);
    append(path, "reboot now");
    append(path, "");
    commands.follow(*peer);
    EXPECT_EQ(lines, (std::vector<std::string>{"SESSION STARTED 1", "SHARED shared-1", "SESSION INTERRUPTED 1",
                                               "SESSION RESUMED 1", "TAKEN OFF shared-1 Screen is full",
                                               "PLAYED unshare Screen is full", "SESSION STARTED 2",
                                               "UNKNOWN COMMAND reboot now"}));
    second.disconnectFromBaseUnit();
}

// "drop": the room closes the session's control connection at once, as a blink of its network
// would; the client resumes the session, and the line is not played again to the resumed session.
TEST_F(ReportingSession, ADropClosesTheControlConnectionAndTheClientResumes)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("commands");
    startReporting(PeerOptions());
    baseunitpeer::PeerCommandFile commands(QString::fromStdString(path), [this](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    commands.follow(*peer); // seen live before the line is written
    append(path, "drop");
    ASSERT_TRUE(spinUntil(
        [&] {
            commands.follow(*peer);
            return hasLine("SESSION RESUMED 1");
        },
        15000));
    commands.follow(*peer);
    EXPECT_EQ(lines, (std::vector<std::string>{"SESSION STARTED 1", "PLAYED drop", "SESSION INTERRUPTED 1",
                                               "SESSION RESUMED 1"}));
    EXPECT_EQ(count("connected"), 2);
    EXPECT_EQ(count("disconnected"), 0);
}

// "hold", "answer", "release": the room answers each share only when told, oldest first; released,
// it answers the ones still held, in order, and every later one at once.
TEST_F(ReportingSession, HeldShareAnswersGoOnlyWhenTold)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("commands");
    startReporting(PeerOptions());
    baseunitpeer::PeerCommandFile commands(QString::fromStdString(path), [this](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    commands.follow(*peer);
    const baseunitpeer::CompositorRecord& record = owner()->compositor()->record();
    const auto play = [&](const std::string& line) {
        append(path, line);
        ASSERT_TRUE(spinUntil([&] {
            commands.follow(*peer);
            return hasLine("PLAYED " + line);
        }, 10000));
    };
    play("hold");
    for (size_t n = 1; n <= 3; ++n) {
        askToShare();
        ASSERT_TRUE(spinUntil([&] { return linesStarting("SHARE HELD") == int(n); }, 10000));
    }
    EXPECT_EQ(record.shareAnswers, 0);
    play("answer");
    ASSERT_TRUE(spinUntil([&] { return !handler()->stream(upserver::Content)._sharedSourceID.empty(); }, 10000));
    EXPECT_EQ(record.shareAnswers, 1);
    play("release");
    ASSERT_TRUE(spinUntil([&] { return record.shareAnswers == 3 && !handler()->awaitsAnswers(); }, 10000));
    askToShare(); // answered at once again
    ASSERT_TRUE(spinUntil([&] { return record.shareAnswers == 4; }, 10000));
    EXPECT_EQ(linesStarting("SHARE HELD"), 3);
    // Each grant replaced the one before: the latest is shown, the others were taken back in order.
    EXPECT_EQ(handler()->stream(upserver::Content)._sharedSourceID, "shared-4");
    EXPECT_TRUE(spinUntil([&] { return record.unshares.size() == 3; }, 10000));
    EXPECT_EQ(record.unshares, (std::vector<std::string>{"shared-1", "shared-2", "shared-3"}));
}

// The program: a client shares, the room takes the share off with a reason and then with none;
// the client hears the reason's code (1000 without one), and the lines balance.
TEST(PeerProgramCommands, UnshareReachesTheClientWithItsReason)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("commands");
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    std::vector<std::string> out;
    QByteArray pending;
    QObject::connect(&program, &QProcess::readyReadStandardOutput, [&] {
        pending += program.readAllStandardOutput();
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            out.push_back(pending.left(end).toStdString());
            pending.remove(0, end + 1);
        }
    });
    auto printed = [&](const std::string& line) { return std::find(out.begin(), out.end(), line) != out.end(); };
    program.start(QString::fromStdString(testsupport::binaryDir() + "/tests/peers/baseunit/baseunit_peer"),
                  {"--command-file", QString::fromStdString(path), "--resume-window-ms", "300"});
    ASSERT_TRUE(spinUntil([&] { return !out.empty() && out[0].rfind("PORT ", 0) == 0; }, 10000));
    const QString port = QString::fromStdString(out[0].substr(5));

    UPServer session(QStringLiteral("127.0.0.1:") + port, QStringLiteral("4.0.0"), false,
                     std::make_shared<EDSNetworkConnectionClient>(), testCa());
    session.setAttemptInterval(20);
    std::vector<std::string> heard;
    UPCompositorProtocolHandler* handler = nullptr;
    QObject::connect(&session, &UPServer::sgCompositorProtocolHandlerCreated, [&](UPCompositorProtocolHandler* h) {
        handler = h;
        QObject::connect(h, &UPCompositorProtocolHandler::sgIsNotOnDisplay, [&](upserver::StreamType t, unifiedprotocol::ErrorCodes c) {
            heard.push_back("not-on-display " + std::to_string(int(t)) + " " + std::to_string(int(c)));
        });
    });
    bool ready = false;
    QObject::connect(&session, &UPServer::sgReadyToShare, [&] { ready = true; });
    session.connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return ready && handler; }, 15000));
    handler->setStreamDescription(upserver::Content, UPStreamDescription(1280, 720, 0, 0));
    struct Step {
        std::string command, sharedID, takenOff, heard;
    };
    const Step steps[] = {{"unshare Sharing not allowed", "shared-1", "TAKEN OFF shared-1 Sharing not allowed",
                           "not-on-display 0 3003"},
                          {"unshare", "shared-2", "TAKEN OFF shared-2", "not-on-display 0 1000"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        handler->addToDisplay(upserver::Content);
        ASSERT_TRUE(spinUntil([&] { return handler->stream(upserver::Content)._sharedSourceID == step.sharedID; }, 10000));
        EXPECT_TRUE(printed("SHARED " + step.sharedID));
        append(path, step.command);
        ASSERT_TRUE(spinUntil([&] { return printed("PLAYED " + step.command); }, 10000));
        EXPECT_TRUE(printed(step.takenOff));
        ASSERT_TRUE(spinUntil([&] { return !heard.empty(); }, 10000));
        EXPECT_EQ(heard, std::vector<std::string>{step.heard});
        EXPECT_TRUE(handler->stream(upserver::Content)._sharedSourceID.empty());
        heard.clear();
    }
    session.disconnectFromBaseUnit(); // the room hears the goodbye and ends the session at once
    ASSERT_TRUE(spinUntil([&] { return printed("SESSION ENDED 1 client disconnected"); }, 10000));
    EXPECT_FALSE(printed("SESSION INTERRUPTED 1"));
    program.kill();
    program.waitForFinished(5000);
    // Nothing was left shown: no source ended with the session.
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const std::string& l) { return l.rfind("ENDED WITH SESSION", 0) == 0; }),
              0);
}

} // namespace
