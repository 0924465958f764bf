// The speakerphone control connection against the python room dock on its fixed port 1235, each
// test alone in a network namespace of its own.
#include "roomdock/ConnectionSettings.h"
#include "roomdock/RdSpeakerphoneProtocolConnection.h"

#include "RoomDockPeer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/NamespacedTest.h"
#include "testsupport/Process.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using roomdockpeer::RoomDockPeer;
using Clock = std::chrono::steady_clock;
const char* kMarker = "LUMA_SPEAKERPHONE_NETNS";

std::string pkiPath(const std::string& name) { return testsupport::sourceDir() + "/tests/pki/" + name; }

lpconference::ConnectionSettings settings(const std::string& caFile = pkiPath("ca.pem"))
{
    lpconference::ConnectionSettings s;
    s.host = "127.0.0.1";
    s.port = 1234;
    s.caFile = caFile;
    s.certificatePem = testsupport::readFile(pkiPath("laptop.pem"));
    s.keyPem = testsupport::readFile(pkiPath("laptop.key"));
    return s;
}


// The connection's own lines, in the order they were logged.
std::vector<std::string> connectionLines()
{
    std::vector<std::string> out;
    for (const auto& line : testsupport::LogCapture::instance().matching("[RdSpeakerphoneProtocolConnection]"))
        out.push_back(line.second);
    return out;
}

TEST(RdSpeakerphoneConnection, MessagesBothWays)
{
    if (!testsupport::runsInOwnNetworkNamespace("RdSpeakerphoneConnection.MessagesBothWays", kMarker))
        return;
    auto& log = testsupport::LogCapture::instance();
    log.clear();
    RoomDockPeer peer("speakerphone", {"--behaviour", "ok"});
    ASSERT_EQ(peer.waitUntilListening(), 1235);
    auto connection = lpconference::createControlProtocolConnection();
    EXPECT_THROW(connection->setMicActive(true), std::runtime_error);
    EXPECT_FALSE(connection->isConnected());
    ASSERT_TRUE(connection->connect(settings()));
    EXPECT_TRUE(connection->isConnected());
    connection->setMicActive(true);
    connection->requestTakeover();
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return log.count("[RdSpeakerphoneProtocolConnection] HidSpeakerphoneReport received.") == 1; }));
    EXPECT_EQ(log.count("[RdSpeakerphoneProtocolConnection] muteState received : 1"), 1);
    for (const auto& line : log.matching("[RdSpeakerphoneProtocolConnection] "))
        if (line.second.find("received") != std::string::npos) {
            EXPECT_EQ(line.first, 7) << line.second; // what the room dock reports is only logged, at Debug
        }
    EXPECT_TRUE(connection->isConnected());
    EXPECT_TRUE(connection->disconnect());
    connection.reset();
    const Json::Value r = peer.report();
    EXPECT_EQ(r["version"].asString(), "1400000003000000030000000000000000000000");
    EXPECT_EQ(r["micActive"].asString(), "0500000301");
    EXPECT_EQ(r["takeover"].asString(), "04000004");
    EXPECT_FALSE(r.isMember("error")) << r["error"].asString();
}

TEST(RdSpeakerphoneConnection, FailureTable)
{
    if (!testsupport::runsInOwnNetworkNamespace("RdSpeakerphoneConnection.FailureTable", kMarker))
        return;
    auto& log = testsupport::LogCapture::instance();

    { // Nothing listens: false at once, the network's text before the failure.
        log.clear();
        lpconference::RdSpeakerphoneProtocolConnection connection;
        const auto start = Clock::now();
        EXPECT_FALSE(connection.connect(settings()));
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
        EXPECT_EQ(connectionLines(),
                  (std::vector<std::string>{"[RdSpeakerphoneProtocolConnection] onNetworkError:connection was refused",
                                            "[RdSpeakerphoneProtocolConnection] connection failed"}));
        EXPECT_THROW(connection.requestTakeover(), std::runtime_error);
    }
    { // TCP accepted, TLS never spoken: false after the handshake wait.
        RoomDockPeer peer("speakerphone", {"--behaviour", "notls"});
        ASSERT_EQ(peer.waitUntilListening(), 1235);
        lpconference::RdSpeakerphoneProtocolConnection connection;
        const auto start = Clock::now();
        EXPECT_FALSE(connection.connect(settings()));
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(4500));
        EXPECT_NO_THROW(connection.setMicActive(true)) << "a channel exists: the send fails inside it";
        EXPECT_FALSE(connection.isConnected());
    }
    { // Mic active before the room dock's version: the link is in error.
        log.clear();
        RoomDockPeer peer("speakerphone", {"--behaviour", "early"});
        ASSERT_EQ(peer.waitUntilListening(), 1235);
        lpconference::RdSpeakerphoneProtocolConnection connection;
        EXPECT_TRUE(connection.connect(settings()));
        EXPECT_TRUE(testsupport::waitUntil([&] { return !connection.isConnected(); }));
        EXPECT_EQ(log.count("[RdSpeakerphoneProtocolConnection] onNetworkError:not allowed"), 1);
    }
    { // A room dock the CA did not issue is refused.
        RoomDockPeer peer("speakerphone", {"--behaviour", "selfsigned"});
        ASSERT_EQ(peer.waitUntilListening(), 1235);
        lpconference::RdSpeakerphoneProtocolConnection connection;
        EXPECT_FALSE(connection.connect(settings()));
    }
    { // An unreadable CA file leaves nothing to trust: refused as well.
        RoomDockPeer peer("speakerphone", {"--behaviour", "ok"});
        ASSERT_EQ(peer.waitUntilListening(), 1235);
        lpconference::RdSpeakerphoneProtocolConnection connection;
        EXPECT_FALSE(connection.connect(settings("/nonexistent/roomdock-ca.pem")));
    }
}

} // namespace
