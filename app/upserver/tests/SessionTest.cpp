// The session against the in-process test Base Unit on loopback TLS: authentication (null and
// passcode), connect, module set-up and the Base Unit's facts; failures and attempts.
#include "SessionFixture.h"

#include "clock/tests/ManualTimerSource.h"
#include "connection/SessionInterruption.h"

#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSNetworkConnectionClient.h"
#include "testsupport/Process.h"
#include "upserver/UPServer.h"

#include <lol/LogHandler.h>
#include <lol/lol.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using baseunitpeer::BaseUnitPeer;
using baseunitpeer::PeerOptions;
using baseunitpeer::PeerSession;

namespace {

using namespace sessiontest;

TEST_F(Session, NullAuthenticationOverTlsEndsReadyToShare)
{
    PeerOptions options;
    options.productName = QStringLiteral("TK-9");
    options.hardwareVersion = QStringLiteral("2.0");
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready") || count("disconnected") > 0; }, 15000));
    const std::vector<std::string> expected = {
        "ask 0 0", "authenticated", "connected", "session", "product TK-9", "version 01.20.0", "room Test Room",
        // no multistream announcement from the compositor yet: one stream, even on the two-stream model
        "streams 1", "hardware 2.0", "ready"};
    EXPECT_EQ(sequence(), expected);
    EXPECT_EQ(server->connectionState(), UPServer::Connected);
    EXPECT_FALSE(server->sessionID().isEmpty());
    EXPECT_TRUE(server->isCompositorModuleAvailable());

    const auto& record = peer->lastSession()->record();
    // The offer: null first, then pa (passcode authentication enabled); no Button, no dca.
    EXPECT_EQ(record.offeredBoxTypes, (std::vector<int>{unifiedprotocol::AT_NULL, unifiedprotocol::AT_PA}));
    ASSERT_EQ(record.connectRequests.size(), 1u);
    const auto& config = record.connectRequests[0].config;
    EXPECT_EQ(config.productRange, "Lumaportal");
    EXPECT_EQ(config.productName, "Lumaportal App");
    EXPECT_EQ(config.os, "Windows");
    EXPECT_EQ(config.productVersion, "4.0.0");
    EXPECT_TRUE(config.userName.empty());
    ASSERT_EQ(config.versions.size(), 13u);
    EXPECT_EQ(*config.versions.begin(), unifiedprotocol::Version(1, 0));
    EXPECT_EQ(*config.versions.rbegin(), unifiedprotocol::Version(1, 12));
    // Every module the peer offers is set up, the compositor and "lumaportal" among them.
    EXPECT_NE(std::find(record.setupModules.begin(), record.setupModules.end(), unifiedprotocol::MT_COMPOSITOR),
              record.setupModules.end());
    EXPECT_NE(std::find(record.setupExtensions.begin(), record.setupExtensions.end(), "lumaportal"),
              record.setupExtensions.end());
    EXPECT_TRUE(record.failedNotifications.empty());
}

TEST_F(Session, PasscodeOverTlsEndsReadyToShareAndNeverLogsThePasscode)
{
    PeerOptions options;
    options.passcode = "80417359";
    onAsk = [this](int length) {
        if (length > 0) {
            server->replyForPasscode(QStringLiteral("80417359"));
            server->replyForPasscode(QStringLiteral("80417359")); // a second answer is ignored
        }
    };
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready") || count("disconnected") > 0; }, 15000));
    spinFor(100);
    EXPECT_EQ(count("ask 1 8"), 1);
    EXPECT_EQ(count("authenticated"), 1);
    EXPECT_EQ(count("connected"), 1);
    EXPECT_EQ(count("ready"), 1);
    EXPECT_EQ(count("failed"), 0);
    EXPECT_EQ(count("disconnected"), 0);
    EXPECT_TRUE(peer->lastSession()->record().authenticated);
    EXPECT_TRUE(peer->lastSession()->record().failedNotifications.empty());
    const std::string log = LogText::all();
    EXPECT_NE(log.find("[UPAuthenticationProtocolHandler::replyForPasscode] passcode inputted"), std::string::npos);
    EXPECT_NE(log.find("[UPAuthenticationProtocolHandler::replyForPasscode] Not waiting for passcode."), std::string::npos);
    EXPECT_EQ(log.find("80417359"), std::string::npos);
    // Challenges and proofs appear in the message log only redacted, on both sides.
    int values = 0;
    for (const char* key : {"\"serverChallenge\":\"", "\"clientChallenge\":\"", "\"messageAuth\":\"",
                            "\"clientAuthVerify\":\"", "\"serverAuthVerify\":\""}) {
        for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
            ++values;
            EXPECT_EQ(log.compare(at + std::strlen(key), 10, "<redacted>"), 0) << log.substr(at, 80);
        }
    }
    EXPECT_GT(values, 0);
}

struct FailureCase {
    const char* name;
    std::string peerPasscode;
    const char* reply;     // what the user types; nullptr: no reply expected
    int chooseBoxType;     // the peer's choice whatever was offered (0: its own)
    int peerFailure;       // the peer fails the negotiation with this code
    bool passcodeEnabled;
    int code;              // expected in sgAuthenticationFailed and sgDisconnected
    bool peerGetsNotification;
};

class AuthenticationFailure : public Session, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AuthenticationFailure, OneFailureAndOneDisconnect)
{
    const FailureCase& c = GetParam();
    PeerOptions options;
    options.passcode = c.peerPasscode;
    options.chooseBoxType = c.chooseBoxType;
    options.failAuthenticationCode = c.peerFailure;
    if (c.reply)
        onAsk = [this, &c](int length) {
            if (length > 0)
                server->replyForPasscode(QString::fromLatin1(c.reply));
        };
    start(options, c.passcodeEnabled);
    ASSERT_TRUE(spinUntil([&] { return count("disconnected") > 0; }, 15000));
    if (c.peerGetsNotification)
        spinUntil([&] { return !peer->lastSession()->record().failedNotifications.empty(); }, 3000);
    spinFor(200);
    const std::string code = std::to_string(c.code);
    EXPECT_EQ(count("failed"), 1);
    EXPECT_TRUE(has("failed " + code));
    EXPECT_EQ(count("disconnected"), 1);
    EXPECT_TRUE(has("disconnected " + code));
    EXPECT_EQ(count("connected"), 0);
    EXPECT_EQ(server->connectionState(), UPServer::Disconnected);
    const auto& notes = peer->lastSession()->record().failedNotifications;
    if (c.peerGetsNotification)
        EXPECT_EQ(notes, (std::vector<int>{5003})) << LogText::all();
    else
        EXPECT_TRUE(notes.empty());
    EXPECT_EQ(LogText::all().find("wrong-4711"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthenticationFailure,
    // A wrong passcode is caught first by the Base Unit's check of the perform request: its failed
    // notification (5003) reaches the session, which reports it and sends nothing back. What the
    // client itself cannot complete is retried (AttemptsTest.cpp).
    ::testing::Values(FailureCase{"WrongPasscode", "80417359", "wrong-4711", 0, 0, true, 5003, false},
                      FailureCase{"EmptyPasscode", "80417359", "", 0, 0, true, 5003, true},
                      FailureCase{"UnmatchedBox", "", nullptr, unifiedprotocol::AT_DCAP, 0, true, 5003, true},
                      // "dca" without a ready Button (a network session) is a box not offered.
                      FailureCase{"DcaWithoutButton", "", nullptr, unifiedprotocol::AT_DCA, 0, true, 5003, true},
                      FailureCase{"PeerSaysUserLocked", "", nullptr, 0, 5001, true, 5001, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Port 6541 is plain TCP. A fixed port is only used inside a network namespace of the test's own:
// the test runs itself again under "unshare -rn" and the child does the session.
TEST_F(Session, PlainTcpOn6541InsideANamespace)
{
    if (qEnvironmentVariableIsSet("LUMA_UPSERVER_NETNS_CHILD")) {
        PeerOptions options;
        options.tls = false;
        options.port = UPServer::kPlainPort;
        options.passcode = "2468";
        onAsk = [this](int length) {
            if (length > 0)
                server->replyForPasscode(QStringLiteral("2468"));
        };
        start(options, true, QStringLiteral("127.0.0.1:6541"));
        ASSERT_TRUE(spinUntil([&] { return has("ready") || count("disconnected") > 0; }, 15000));
        EXPECT_EQ(count("ready"), 1);
        EXPECT_EQ(count("disconnected"), 0);
        EXPECT_FALSE(peer->lastSession()->channel()->inherits("EDSAbstractConnectionTLSChannel"));
        return;
    }
    if (testsupport::findProgram("unshare").empty() || testsupport::findProgram("ip").empty())
        GTEST_SKIP() << "unshare or ip missing";
    const auto probe = testsupport::runProcess("unshare", {"-rn", "true"}, std::string(), 10000);
    if (probe.exitCode != 0)
        GTEST_SKIP() << "no user network namespaces here: " << probe.error;
    const std::string self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
    const auto r = testsupport::runProcess(
        "unshare", {"-rn", "sh", "-c",
                    "ip link set lo up && LUMA_UPSERVER_NETNS_CHILD=1 exec \"$0\" "
                    "--gtest_filter=Session.PlainTcpOn6541InsideANamespace",
                    self},
        std::string(), 60000);
    EXPECT_EQ(r.exitCode, 0) << r.output << r.error;
    EXPECT_NE(r.output.find("[  PASSED  ] 1 test"), std::string::npos) << r.output;
}

// Drops of a connected session: each is resumed on a new channel under the same session id, and
// nothing reaches the layers above but the renewed connect signals.
class Drops : public Session, public ::testing::WithParamInterface<int> {};

TEST_P(Drops, AreResumedWithTheSameSessionId)
{
    start(PeerOptions());
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    const QString id = server->sessionID();
    PeerSession* owner = peer->session(0);
    for (int drop = 1; drop <= GetParam(); ++drop) {
        owner->drop();
        ASSERT_TRUE(spinUntil([&] { return owner->record().resumes == drop && count("connected") == drop + 1; }, 15000))
            << "drop " << drop;
        ASSERT_TRUE(spinUntil([&] { return server->connectionState() == UPServer::Connected; }, 5000));
    }
    spinFor(200);
    EXPECT_EQ(count("disconnected"), 0);
    EXPECT_EQ(count("failed"), 0);
    EXPECT_EQ(server->sessionID(), id);
    EXPECT_EQ(server->numberOfResumeAttempts(), 0u);
    // Every resuming connect request carried the session id.
    for (int i = 1; i < peer->sessionCount(); ++i) {
        ASSERT_EQ(peer->session(i)->record().connectRequests.size(), 1u);
        EXPECT_EQ(peer->session(i)->record().connectRequests[0].sessionID, id.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, Drops, ::testing::Values(1, 4));

// The room refused the resume: it has ended the session, and said so (the room's end, not a loss).
TEST_F(Session, RefusedResumeEndsWithOneDisconnect)
{
    PeerOptions options;
    options.refuseResume = true;
    start(options);
    ASSERT_TRUE(spinUntil([&] { return has("ready"); }, 15000));
    peer->session(0)->drop();
    ASSERT_TRUE(spinUntil([&] { return count("disconnected") > 0; }, 15000));
    spinFor(200);
    EXPECT_EQ(count("disconnected"), 1);
    EXPECT_TRUE(has("disconnected " + std::to_string(client::kSessionEndedByRoom)));
    EXPECT_EQ(server->connectionState(), UPServer::Disconnected);
}

// The watchdog, on the session's own clock: an attempt that outlives the connect time-out ends the
// session once (with the passcode's expiry first when one was asked and not given); a connect
// time-out of 0 (the Null grabber's) is the 60000 ms default, not an immediate expiry.
struct WatchdogCase {
    const char* name;
    bool passcode;       // the Base Unit asks for one (else it never speaks)
    int64_t timeoutMs;   // the grabber's connect time-out
    int64_t limitMs;     // the watchdog's limit it stands for
    std::vector<std::string> ending;
};

class Watchdog : public Session, public ::testing::WithParamInterface<WatchdogCase> {};

TEST_P(Watchdog, EndsAnAttemptThatOutlivesTheConnectTimeout)
{
    const WatchdogCase& c = GetParam();
    auto clock = std::make_shared<managertest::ManualTimerSource>();
    timers = clock;
    PeerOptions options;
    if (c.passcode)
        options.passcode = "80417359";
    else
        options.silent = true;
    const int64_t timeoutMs = c.timeoutMs;
    beforeConnect = [this, timeoutMs] { server->setAudioGrabber(std::make_unique<TimeoutGrabber>(timeoutMs)); };
    start(options);
    ASSERT_TRUE(spinUntil([&] { return c.passcode ? has("ask 1 8") : peer->sessionCount() > 0; }, 15000));
    clock->advance(c.limitMs); // the limit itself is not yet past it
    spinFor(50);
    EXPECT_EQ(count("disconnected"), 0);
    EXPECT_EQ(server->connectionState(), UPServer::Connecting);
    clock->advance(1000); // the next tick finds it past
    ASSERT_TRUE(spinUntil([&] { return count("disconnected") > 0; }, 5000));
    spinFor(100);
    EXPECT_EQ(sequence(), c.ending);
    EXPECT_EQ(server->connectionState(), UPServer::Disconnected);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, Watchdog,
    ::testing::Values(WatchdogCase{"UnansweredPasscodeExpires", true, 3000, 3000,
                                   {"ask 1 8", "expired", "disconnected 0"}},
                      WatchdogCase{"SilentPeerWithoutExpiry", false, 3000, 3000, {"disconnected 0"}},
                      WatchdogCase{"ZeroMeansTheDefault", false, 0, UPServer::kDefaultConnectTimeoutMs, {"disconnected 0"}}),
    [](const ::testing::TestParamInfo<WatchdogCase>& info) { return std::string(info.param.name); });

// A Base Unit whose certificate chains to another CA is never talked to.
TEST_F(Session, UntrustedCaNeverAuthenticates)
{
    LogText::install();
    peer = std::make_unique<BaseUnitPeer>(PeerOptions());
    ASSERT_TRUE(peer->listen());
    QFile other(QString::fromStdString(testsupport::sourceDir() + "/tests/pki/selfsigned.pem"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    server = std::make_unique<UPServer>(peer->address(), QStringLiteral("4.0.0"), false,
                                        std::make_shared<EDSNetworkConnectionClient>(), other.readAll());
    server->setAttemptInterval(20);
    int disconnected = 0;
    int asked = 0;
    QObject::connect(server.get(), &UPServer::sgDisconnected, [&](unifiedprotocol::ErrorCodes) { ++disconnected; });
    QObject::connect(server.get(), &UPServer::sgAuthenticationAskForPasscode, [&](int, int) { ++asked; });
    server->connectToBaseUnit();
    ASSERT_TRUE(spinUntil([&] { return disconnected > 0; }, 60000));
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(asked, 0);
    for (int i = 0; i < peer->sessionCount(); ++i)
        EXPECT_TRUE(peer->session(i)->record().offeredBoxTypes.empty());
}

} // namespace
