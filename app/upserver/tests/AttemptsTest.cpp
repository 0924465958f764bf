// Every road that ends a connection attempt, against the test Base Unit scripted to misbehave, on
// a manual clock: how many attempts the session makes, that each waits the full interval after
// the failure before it, and the one report that ends it (or the verdict that ends it at once).
#include "SessionFixture.h"

#include "PeerRewrite.h"
#include "clock/tests/ManualTimerSource.h"

#include <QHostAddress>
#include <QTcpServer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace sessiontest;
using Json::Value;

using baseunitpeer::method;
using baseunitpeer::replaceText;
using baseunitpeer::replyWith;
using baseunitpeer::rewrite;
// Shared by SetupReplyOfTheWrongShape and SetupRefused; at namespace scope their lambdas can use
// it without a capture.
const baseunitpeer::MessageMatch kSetupReply = baseunitpeer::setupReply();

// One row of the case table. The rows fill it by position, so a field added in the middle would
// shift the values of every longer row. New fields belong at the end with a default. A row that
// needs a late field spells out those before it, as MediaPortOutOfRange does to reach logLine.
struct AttemptCase {
    const char* name;
    // Changes the options before the peer is built. Null leaves them as they are, and with
    // noListener it is not called at all.
    std::function<void(PeerOptions&)> script;
    // Checked against both the session's own count and, where there is a peer, the sessions that
    // peer saw.
    unsigned attempts;                 // connection attempts until the session's one report
    // Its length matters too: one entry means that no "failed" report may appear, two mean exactly
    // one "failed" before the "disconnected".
    std::vector<std::string> last;     // the session's reports, in order, from the last attempt's end
    bool passcodeEnabled = true;
    // Null leaves the question unanswered. The handler tests the pointer and not the text, so any
    // other value is sent as a reply.
    const char* passcode = nullptr;    // typed when asked
    bool noListener = false;
    // Hands the session another CA than the peer's, and exempts the row from the check that the
    // certificate is never named as the cause.
    bool untrustedCa = false;
    const char* logLine = nullptr;     // the error line the session writes for it
    const char* lastError = nullptr;   // the last sgConnectionError text, when it matters
};

// The signal handlers of the session write into this fixture's vectors, and the test body reads
// them between turns of the event loop and steps of the clock.
class Attempts : public ::testing::TestWithParam<AttemptCase> {
protected:
    // The session goes first because its handlers write to events and errors. Left to member
    // order, those vectors would be destroyed before it, and a signal from its destructor would
    // land in dead memory.
    void TearDown() override
    {
        server.reset();
        peer.reset();
    }
    bool has(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }
    // Matches only at the start of an entry, so "disconnected" counts that report whatever its
    // code, for example "disconnected 0" and "disconnected 5003".
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    // Shared with the session. It moves only when the test advances it, so real time spent
    // spinning does not bring a retry closer.
    std::shared_ptr<managertest::ManualTimerSource> clock = std::make_shared<managertest::ManualTimerSource>();
    std::unique_ptr<BaseUnitPeer> peer;
    std::unique_ptr<UPServer> server;
    // Questions and reports in the order they came, as a word and a number ("failed 5003"), or
    // "ready" alone.
    std::vector<std::string> events;
    // Kept apart from events because failed attempts write here too, which would disturb the
    // comparison of the last reports.
    std::vector<std::string> errors; // sgConnectionError texts
};

// Each pass of the loop covers one attempt: wait until it fails or the session ends, then step the
// clock over the interval. After the loop the clock is pushed further to show that nothing is left
// pending, and only then are the reports, texts and log judged.
TEST_P(Attempts, AreSpacedBoundedAndEndInOneReport)
{
    const AttemptCase& c = GetParam();
    // The log outlives a single case. Without this, a line from an earlier row could satisfy
    // logLine or upset the search for secrets.
    LogText::reset();
    QString address;
    if (c.noListener) {
        // Port 0 makes the system pick a free port. The probe closes at the end of this block, so
        // the address names a port that was just free and has no listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
    } else {
        PeerOptions options;
        if (c.script)
            c.script(options);
        peer = std::make_unique<BaseUnitPeer>(options);
        ASSERT_TRUE(peer->listen());
        address = peer->address();
    }
    QByteArray ca = testCa();
    if (c.untrustedCa) {
        QFile other(QString::fromStdString(testsupport::sourceDir() + "/tests/pki/selfsigned.pem"));
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        ca = other.readAll();
    }
    server = std::make_unique<UPServer>(address, QStringLiteral("4.0.0"), false,
                                        std::make_shared<EDSNetworkConnectionClient>(), ca, nullptr, clock);
    server->setPasscodeAuthenticationEnabled(c.passcodeEnabled);
    UPServer* s = server.get();
    // The question is recorded before it is answered, so whatever the reply sets off comes after
    // it in events. A length of 0 is recorded but gets no reply.
    QObject::connect(s, &UPServer::sgAuthenticationAskForPasscode, [this, &c](int, int length) {
        events.push_back("ask " + std::to_string(length));
        if (length > 0 && c.passcode)
            server->replyForPasscode(QString::fromLatin1(c.passcode));
    });
    QObject::connect(s, &UPServer::sgAuthenticationFailed,
                     [this](unifiedprotocol::ErrorCodes e) { events.push_back("failed " + std::to_string(int(e))); });
    QObject::connect(s, &UPServer::sgDisconnected,
                     [this](unifiedprotocol::ErrorCodes e) { events.push_back("disconnected " + std::to_string(int(e))); });
    QObject::connect(s, &UPServer::sgReadyToShare, [this] { events.push_back("ready"); });
    QObject::connect(s, &UPServer::sgConnectionError, [this](QString e) { errors.push_back(e.toStdString()); });
    // Called after all handlers are connected, so that no early signal is missed.
    server->connectToBaseUnit();

    const auto ended = [&] { return count("disconnected") > 0; };
    for (unsigned attempt = 1;; ++attempt) {
        ASSERT_EQ(server->numberOfConnectionAttempts(), attempt);
        // The attempt fails (its successor waits for the clock) or the session reports its end.
        ASSERT_TRUE(spinUntil([&] { return server->isAttemptScheduled() || ended(); }, 20000))
            << "attempt " << attempt << "\n" << LogText::all();
        // An attempt that ends the session leaves here before the clock is touched. A row with one
        // attempt therefore breaks on the first pass and never advances the interval.
        if (ended())
            break;
        // Also the bound of this loop, which has no condition of its own: a session that kept
        // scheduling would stop here.
        ASSERT_LT(attempt, UPServer::kMaximumConnectionAttempts) << "a seventh attempt was scheduled";
        // Between attempts a failure may show only in errors; the reports belong to the end of the
        // session.
        EXPECT_EQ(count("disconnected") + count("failed"), 0) << "a failure was reported before the last attempt";
        // Nothing starts before the whole interval has passed...
        clock->advance(UPServer::kAttemptIntervalMs - 1);
        // Gives the event loop a chance to run an attempt that started one millisecond early,
        // which the next check would then catch.
        spinFor(20);
        ASSERT_EQ(server->numberOfConnectionAttempts(), attempt);
        // ...and the next attempt starts when it has.
        clock->advance(1);
        // There is no turn of the event loop after the advance, so the attempt has to be counted
        // within that call.
        ASSERT_EQ(server->numberOfConnectionAttempts(), attempt + 1);
    }
    EXPECT_EQ(server->numberOfConnectionAttempts(), c.attempts);
    // Lets late signals arrive before and after the clock moves, so a second report or a stray
    // retry would still be counted below.
    spinFor(100);
    clock->advance(5 * UPServer::kAttemptIntervalMs); // nothing is left to start
    spinFor(100);
    EXPECT_EQ(server->numberOfConnectionAttempts(), c.attempts);
    EXPECT_FALSE(server->isAttemptScheduled());
    EXPECT_EQ(server->connectionState(), UPServer::Disconnected);
    EXPECT_EQ(count("ready"), 0);
    // One report, at the end.
    const std::vector<std::string> tail(events.end() - std::min(events.size(), c.last.size()), events.end());
    // The tail is as long as the expected list, so questions before it are ignored: "ask", "failed
    // 5003", "disconnected 5003" gives the last two. The std::min keeps the start inside the
    // vector when fewer events came than expected.
    EXPECT_EQ(tail, c.last) << LogText::all();
    EXPECT_EQ(count("disconnected"), 1);
    EXPECT_EQ(count("failed"), c.last.size() > 1 ? 1 : 0);
    // There is no peer in the noListener row. Elsewhere each attempt must have reached the peer,
    // even the one whose certificate was refused.
    if (peer) {
        EXPECT_EQ(unsigned(peer->sessionCount()), c.attempts);
    }
    if (c.logLine) {
        EXPECT_TRUE(LogText::contains(c.logLine)) << c.logLine;
    }
    // Every failed attempt says why (a verdict of the Base Unit is its own report); the certificate
    // is named only when it was the cause.
    if (c.last.size() == 1) {
        // At least one text for each attempt, since one attempt may give several.
        EXPECT_GE(errors.size(), size_t(c.attempts));
    }
    if (c.lastError) {
        // Must stop the test here, as back() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.lastError);
    }
    if (!c.untrustedCa) {
        EXPECT_EQ(std::count(errors.begin(), errors.end(), UPServer::kCertificateNotTrusted), 0);
    }
    // No failure road writes a secret: neither passcode, nor a challenge or proof unredacted.
    const std::string log = LogText::all();
    // The peer's passcode and the wrong one typed in VerdictWrongPasscode.
    EXPECT_EQ(log.find("80417359"), std::string::npos);
    EXPECT_EQ(log.find("61528374"), std::string::npos);
    for (const char* key : {"\"serverChallenge\":\"", "\"clientChallenge\":\"", "\"messageAuth\":\"",
                            "\"encryptionKey\":\"", "\"authenticationKey\":\""}) {
        // The key ends with the quote that opens the value, so the ten characters after it must be
        // exactly "<redacted>". Searching on from at + 1 checks every occurrence and not just the
        // first.
        for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1))
            EXPECT_EQ(log.compare(at + std::strlen(key), 10, "<redacted>"), 0) << log.substr(at, 80);
    }
}

// For failures that are retried until the attempts run out; rows that end at once say 1.
const unsigned kAll = UPServer::kMaximumConnectionAttempts;

// The last argument names each test after its row, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Roads, Attempts,
    ::testing::Values(
        // Transport.
        AttemptCase{"NoListener", nullptr, kAll, {"disconnected 0"}, true, nullptr, true, false, nullptr,
                    "ConnectionRefusedError"},
        // A refused certificate is refused again on every attempt: one attempt, then the report.
        AttemptCase{"UntrustedCertificate", nullptr, 1, {"disconnected 0"}, true, nullptr, false, true,
                    "failed in a way no retry mends; giving up", UPServer::kCertificateNotTrusted},
        AttemptCase{"PlainPeerOnTheTlsPort", [](PeerOptions& o) { o.tls = false; }, kAll, {"disconnected 0"}},
        AttemptCase{"DropAtNegotiation", [](PeerOptions& o) { o.dropAtNegotiation = 99; }, kAll, {"disconnected 0"}},
        // Authentication the client cannot complete: retried, reported with the local code.
        AttemptCase{"UnknownBoxType",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(replyWith("boxType"), [](Value& m) { m["result"]["boxType"] = "xyz"; }); },
                    kAll, {"disconnected 5003"}},
        AttemptCase{"BoxNotOffered",
                    [](PeerOptions& o) {
                        o.rewriteOutgoing = rewrite(replyWith("boxType"), [](Value& m) {
                            m["result"]["boxType"] = "dcap";
                            m["result"]["serverChallenge"] = "AAAA";
                        });
                    },
                    kAll, {"disconnected 5003"}},
        AttemptCase{"PasscodeNotOffered", [](PeerOptions& o) { o.passcode = "80417359"; }, kAll, {"disconnected 5003"}, false},
        AttemptCase{"PasscodeWithoutServerChallenge",
                    [](PeerOptions& o) {
                        // The passcode typed is the peer's own, so the missing challenge is the
                        // cause and not a wrong passcode.
                        o.passcode = "80417359";
                        o.rewriteOutgoing = rewrite(replyWith("boxType"), [](Value& m) { m["result"].removeMember("serverChallenge"); });
                    },
                    kAll, {"disconnected 5003"}, true, "80417359"},
        AttemptCase{"FailedNotificationWithoutCode",
                    [](PeerOptions& o) {
                        // With a code that is text, the notification does not count as a verdict:
                        // the session retries, and no "failed" is reported. Compare
                        // VerdictUserLocked, where the notification arrives intact and ends the
                        // session on the first attempt.
                        o.failAuthenticationCode = 5003;
                        o.rewriteOutgoing = rewrite(method("authentication.authenticationFailedNotification"), [](Value& m) { m["params"]["code"] = "five"; });
                    },
                    kAll, {"disconnected 5003"}},
        AttemptCase{"FailedNotificationNotAnObject",
                    [](PeerOptions& o) {
                        // The peer is set to 5001 but the report says 5003, which shows that the
                        // code is the local one and not read from the damaged message.
                        o.failAuthenticationCode = 5001;
                        o.rewriteOutgoing = rewrite(method("authentication.authenticationFailedNotification"), [](Value& m) { m["params"] = Value(Json::arrayValue); });
                    },
                    kAll, {"disconnected 5003"}},
        AttemptCase{"PinLengthOutOfRange",
                    [](PeerOptions& o) {
                        o.passcode = "80417359";
                        o.rewriteOutgoing = rewrite(replyWith("boxType"), [](Value& m) { m["result"]["pinLength"] = 300; });
                    },
                    kAll, {"disconnected 5003"}},
        // Unusable replies in the set-up.
        AttemptCase{"ConnectVersionNotANumber",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(replyWith("sessionID"), [](Value& m) { m["result"]["supportedProtocols"] = Value("one.two"); }); },
                    kAll, {"disconnected 1000"}},
        AttemptCase{"ConnectVersionOutOfRange",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(replyWith("sessionID"), [](Value& m) { m["result"]["supportedProtocols"] = Value("1.65548"); }); },
                    kAll, {"disconnected 1000"}},
        AttemptCase{"ConnectVersionUnknown",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(replyWith("sessionID"), [](Value& m) { m["result"]["supportedProtocols"] = Value("9.0"); }); },
                    kAll, {"disconnected 1000"}},
        AttemptCase{"ConnectRefused",
                    [](PeerOptions& o) {
                        // The peer's own code reaches the report here, but the attempts are still
                        // used up; in SetupRefused the code 1004 is reported as 0.
                        o.rewriteOutgoing = rewrite(replyWith("sessionID"), [](Value& m) {
                            m.removeMember("result");
                            m["error"]["code"] = 2001;
                            m["error"]["message"] = "Unsupported client";
                        });
                    },
                    kAll, {"disconnected 2001"}},
        AttemptCase{"ConnectReplyIdIsAnObject",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(replyWith("sessionID"), [](Value& m) {
                        // The id has to become an object first, because jsoncpp does not allow a
                        // member to be set on a number or a string.
                        m["id"] = Value(Json::objectValue);
                        m["id"]["a"] = 1;
                    }); },
                    kAll, {"disconnected 0"}},
        AttemptCase{"ConnectReplyIsNoJson", [](PeerOptions& o) { o.rewriteOutgoing = replaceText(replyWith("sessionID"), "{\"jsonrpc\":"); },
                    kAll, {"disconnected 0"}},
        AttemptCase{"CapsOfTheWrongShape",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(method("base.capsNotification"), [](Value& m) { m["params"] = Value(Json::arrayValue); }); },
                    kAll, {"disconnected 0"}},
        AttemptCase{"ResultWhereARequestIsExpected",
                    [](PeerOptions& o) {
                        o.rewriteOutgoing = rewrite(method("base.capsNotification"), [](Value& m) {
                            // Copied before params is removed below. With an id and a result but
                            // no method, the notification now reads as a reply.
                            m["result"] = m["params"];
                            m["id"] = 4711;
                            m.removeMember("params");
                            m.removeMember("method");
                        });
                    },
                    kAll, {"disconnected 0"}},
        AttemptCase{"SetupReplyOfTheWrongShape",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(kSetupReply, [](Value& m) { m["result"] = Value(Json::objectValue); }); },
                    kAll, {"disconnected 0"}},
        AttemptCase{"SetupRefused",
                    [](PeerOptions& o) {
                        o.rewriteOutgoing = rewrite(kSetupReply, [](Value& m) {
                            m.removeMember("result");
                            m["error"]["code"] = 1004;
                        });
                    },
                    kAll, {"disconnected 0"}},
        AttemptCase{"MediaPortOutOfRange",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(method("compositor.receiverNotification"), [](Value& m) { m["params"]["mediaPort"] = 71081; }); },
                    kAll, {"disconnected 0"}, true, nullptr, false, false, "mediaPort 71081 is no port"},
        AttemptCase{"BaseUnitFactsOfTheWrongShape",
                    [](PeerOptions& o) { o.rewriteOutgoing = rewrite(method("lumaportal.baseUnitNotification"), [](Value& m) { m["params"]["roomName"]["x"] = 1; }); },
                    kAll, {"disconnected 0"}},
        // The Base Unit's verdict, or the user's cancel: one attempt, reported at once.
        AttemptCase{"VerdictUserLocked", [](PeerOptions& o) { o.failAuthenticationCode = 5001; }, 1,
                    {"failed 5001", "disconnected 5001"}},
        AttemptCase{"VerdictWrongPasscode", [](PeerOptions& o) { o.passcode = "80417359"; }, 1,
                    {"failed 5003", "disconnected 5003"}, true, "61528374"},
        AttemptCase{"PasscodeCancelled", [](PeerOptions& o) { o.passcode = "80417359"; }, 1,
                    {"failed 5003", "disconnected 5003"}, true, ""}),
    [](const ::testing::TestParamInfo<AttemptCase>& info) { return std::string(info.param.name); });

} // namespace
