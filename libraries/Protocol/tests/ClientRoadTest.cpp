#include "EngineHarness.h"

#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

#include <gtest/gtest.h>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

// The whole client road against a stdlib python3 fake Base Unit on loopback: null authentication, a
// refused and an accepted "protocol.connect" with exactly the expected params, then keep-alives until
// the silent peer sees the connection closed. The clock runs ten times faster than the wall clock.
TEST(ClientRoad, AgainstPythonFakeBaseUnit)
{
    PythonPeer peer("fake_base_unit.py",
                    {R"({"supportedProtocols":["1.11","1.12"],"vendor":"Luma","productName":"portal"})"});
    ASSERT_NE(peer.port(), 0) << peer.errorOutput();
    EventLoopPlatform loop(10.0);
    DefaultPacketChannel channel(&loop, new LoopbackTcpChannel(&loop, peer.port()));
    RecordingProtocolListener listener;
    RecordingAuthListener auth;
    Protocol client(&loop, true);
    ProtocolConfig config;
    config.vendor = "Luma";
    config.productName = "portal";
    config.versions = {Version(1, 11), Version(1, 12)};
    client.configure(config);
    client.setProtocolEventListener(&listener);
    std::vector<std::string> states;
    std::vector<std::string> versions;
    listener.onOpened = [&] {
        client.getAuthenticationModule()->setEventListener(&auth);
        client.getAuthenticationModule()->authenticationNegotiate({AT_NULL});
        states.push_back(stateName(client));
    };
    auth.onNegotiateReply = [&](const AuthNegotiateReplyParam& reply) {
        EXPECT_EQ(reply.boxType, AT_NULL);
        states.push_back(stateName(client));
        client.getAuthenticationModule()->authenticationVerify(AuthVerifyRequestParam());
    };
    auth.onVerifyReply = [&](const AuthVerifyReplyParam&) {
        states.push_back(stateName(client));
        client.connect();
    };
    listener.onReply = [&](const ConnectReplyParams& reply) {
        states.push_back(stateName(client));
        versions.push_back(versionToString(client.getVersion()));
        if (reply.error.set)
            client.connect();
    };
    client.setPacketChannel(&channel);
    ASSERT_TRUE(loop.runUntil([&] { return listener.closed > 0; }, 15000)) << loop.allLogText();

    ASSERT_EQ(listener.replies.size(), 2u);
    EXPECT_EQ(listener.replies[0].error.code, 5001);
    EXPECT_EQ(listener.replies[0].error.message, "User is locked");
    EXPECT_FALSE(listener.replies[1].error.set);
    EXPECT_EQ(listener.replies[1].sessionID, "SID-1");
    EXPECT_EQ(versions, (std::vector<std::string>{"0.0", "1.12"}));
    EXPECT_EQ(stateName(client), "COMPLETED"); // lost, and no capabilities allowed a resume
    const std::vector<std::string> expected = {"AUTHENTICATION_NEGOTIATING", "AUTHENTICATION_PERFORMED",
                                               "AUTHENTICATION_VERIFIED", "AUTHENTICATION_VERIFIED", "CONNECTED"};
    EXPECT_EQ(states, expected);
    EXPECT_NE(loop.allLogText().find("KEEPALIVE_TIMEOUT_TRESHOLD; channel will now disconnect!!"), std::string::npos);
    EXPECT_TRUE(auth.failures.empty());

    ASSERT_EQ(peer.finish(10000), 0) << peer.output() << peer.errorOutput();
    EXPECT_EQ(peer.output().rfind("OK keepalives=", 0), 0u) << peer.output();
    const int keepalives = std::atoi(peer.output().c_str() + std::string("OK keepalives=").size());
    EXPECT_GE(keepalives, 4);
}
