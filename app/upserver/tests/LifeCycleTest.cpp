// The session's life cycle scripted through the test Base Unit: one start per session, a drop while
// connecting, resumes per loss and the give-up after three failed resumes, the way back to Idle.
#include "SessionFixture.h"

#include "sslogger/SSUnit.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace sessiontest;

TEST_F(Session, StartsOnceAndStopsBackToIdle)
{
    UPServer idle(QStringLiteral("127.0.0.1:1"), QStringLiteral("4.0.0"), false,
                  std::make_shared<EDSNetworkConnectionClient>(), testCa());
    idle.disconnectFromBaseUnit(); // never started: nothing changes
    EXPECT_EQ(idle.connectionState(), UPServer::Idle);

    start(PeerOptions());
    EXPECT_FALSE(server->connectToBaseUnit());
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    EXPECT_EQ(peer->sessionCount(), 1);
    server->disconnectFromBaseUnit();
    EXPECT_EQ(server->connectionState(), UPServer::Idle);
    spinFor(200);
    EXPECT_EQ(count("disconnected"), 0);
}

TEST_F(Session, ADropWhileConnectingIsRetriedSilently)
{
    PeerOptions options;
    options.dropAtNegotiation = 2;
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready") || count("disconnected") > 0; }, 15000));
    EXPECT_EQ(count("disconnected"), 0);
    EXPECT_EQ(count("ready"), 1);
    EXPECT_EQ(peer->sessionCount(), 3);
    EXPECT_EQ(server->numberOfConnectionAttempts(), 0u); // reset by the connect reply
    EXPECT_NE(LogText::all().find("[UPServer::createBaseUnitConnection] Attempt 3/6 addr: "), std::string::npos);
}

// The Base Unit vanishes: the loss gets three resume attempts, then exactly one sgDisconnected(0).
TEST_F(Session, ThreeFailedResumesOfOneLossGiveUpOnce)
{
    start(PeerOptions());
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    peer->stopListening();
    peer->session(0)->drop();
    ASSERT_TRUE(spinUntil([&] { return count("disconnected") > 0; }, 15000));
    spinFor(300);
    EXPECT_EQ(count("disconnected"), 1);
    EXPECT_TRUE(has("disconnected 0"));
    EXPECT_EQ(count("connected"), 1);
    EXPECT_EQ(server->connectionState(), UPServer::Disconnected);
    EXPECT_EQ(server->numberOfResumeAttempts(), 0u);
    const std::string log = LogText::all();
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_NE(log.find("***** [UPServer::onDisconnected] ***** Trying to resume, attempt " + std::to_string(attempt)),
                  std::string::npos)
            << attempt;
    EXPECT_EQ(log.find("***** [UPServer::onDisconnected] ***** Trying to resume, attempt 4"), std::string::npos);
    EXPECT_NE(log.find("***** [UPServer::onDisconnected]***** Emitting sgDisconnected, attempt 4"), std::string::npos);
}

// A loss whose first resume fails and whose second succeeds: the session goes on, and the next loss
// has its own three attempts.
TEST_F(Session, EachLossHasItsOwnResumeAttempts)
{
    start(PeerOptions());
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    server->setAttemptInterval(300); // room to come back between two attempts
    peer->stopListening();
    peer->session(0)->drop();
    ASSERT_TRUE(spinUntil([&] { return server->numberOfResumeAttempts() >= 2; }, 10000));
    ASSERT_TRUE(peer->listen()); // back on the same port
    ASSERT_TRUE(spinUntil([&] { return count("connected") == 2; }, 10000));
    EXPECT_EQ(server->numberOfResumeAttempts(), 0u);
    peer->stopListening();
    PeerSession* owner = nullptr;
    for (int i = 0; i < peer->sessionCount(); ++i)
        if (peer->session(i)->record().resumes > 0)
            owner = peer->session(i);
    ASSERT_NE(owner, nullptr);
    owner->drop();
    ASSERT_TRUE(spinUntil([&] { return count("disconnected") > 0; }, 15000));
    EXPECT_EQ(count("disconnected"), 1);
    EXPECT_NE(LogText::all().find("Emitting sgDisconnected, attempt 4"), std::string::npos);
}

// The state dump: nothing for a plain unit; the life cycle for a debug unit, and never the passcode.
TEST_F(Session, DumpsItsStateForADebugUnit)
{
    PeerOptions options;
    options.passcode = "55120937";
    onAsk = [this](int length) {
        if (length > 0)
            server->replyForPasscode(QStringLiteral("55120937"));
    };
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    SSLogger::SSUnit plain("UPServer");
    EXPECT_TRUE(server->dumpState(&plain));
    EXPECT_TRUE(plain.values().isEmpty());
    SSLogger::SSDebugUnit debug("UPServer");
    EXPECT_TRUE(server->dumpState(&debug));
    const QJsonObject v = debug.values();
    EXPECT_EQ(v.value("_connectionState").toInt(), int(UPServer::Connected));
    EXPECT_TRUE(v.value("_started").toBool());
    EXPECT_EQ(v.value("_sessionID").toString(), server->sessionID());
    EXPECT_EQ(v.value("_baseUnitAddress").toString(), peer->address());
    EXPECT_FALSE(v.value("_isButtonConnection").toBool());
    EXPECT_EQ(v.value("_numberOfConnectionAttempts").toInt(), 0);
    const QJsonDocument document(debug.toJsonObject());
    EXPECT_FALSE(document.toJson().contains("55120937"));
}

} // namespace
