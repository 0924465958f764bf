#include "EngineHarness.h"

#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol_testsupport/EventLoopPlatform.h>
#include <unifiedprotocol_testsupport/LoopbackTcpChannel.h>
#include <unifiedprotocol_testsupport/PythonPeer.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

namespace {

// Counts the keep-alive packets written (the framer writes each packet at once).
class CountingChannel : public LoopbackTcpChannel {
public:
    using LoopbackTcpChannel::LoopbackTcpChannel;
    int write(const char* data, int size) override
    {
        static const char keepAlive[16] = {0, 1};
        if (size == int(sizeof(keepAlive)) && std::memcmp(data, keepAlive, sizeof(keepAlive)) == 0)
            ++keepAlives;
        return LoopbackTcpChannel::write(data, size);
    }
    int keepAlives = 0;
};

} // namespace

// The whole client road against a stdlib python3 fake Base Unit on loopback: null authentication, a
// refused and an accepted "protocol.connect" with exactly the expected params, then keep-alives until
// the silent peer sees the connection closed. The clock runs four times faster than the wall clock:
// faster, a peer stalled by a busy machine would already miss the keep-alive threshold.
TEST(ClientRoad, AgainstPythonFakeBaseUnit)
{
    PythonPeer peer("fake_base_unit.py",
                    {R"({"supportedProtocols":["1.11","1.12"],"vendor":"Luma","productName":"portal"})"});
    ASSERT_NE(peer.port(), 0) << peer.errorOutput();
    EventLoopPlatform loop(4.0);
    auto* wire = new CountingChannel(&loop, peer.port());
    DefaultPacketChannel channel(&loop, wire);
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
    int keepAlivesBeforeSession = 0;
    listener.onReply = [&](const ConnectReplyParams& reply) {
        keepAlivesBeforeSession = wire->keepAlives;
        states.push_back(stateName(client));
        versions.push_back(versionToString(client.getVersion()));
        if (reply.error.set)
            client.connect();
    };
    client.setPacketChannel(&channel);
    ASSERT_TRUE(loop.runUntil([&] { return listener.closed > 0; }, 30000)) << loop.allLogText();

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
    // The peer counts from the moment it accepted the session: every keep-alive written since the
    // client saw that reply, and perhaps some written while the reply was on its way. How many the
    // misses allow depends on the timer ticks (on time five; a tick stalled by a busy machine counts
    // as a miss sooner), which the engine tests check on a fake clock.
    const int keepalives = std::atoi(peer.output().c_str() + std::string("OK keepalives=").size());
    EXPECT_GE(keepalives, wire->keepAlives - keepAlivesBeforeSession);
    EXPECT_LE(keepalives, wire->keepAlives);
    EXPECT_GE(keepalives, 1);
}
