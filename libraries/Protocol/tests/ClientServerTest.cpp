#include "EngineHarness.h"

#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/States.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <gtest/gtest.h>

#include <memory>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

namespace {

// A client and a server engine joined by an in-memory channel pair, one platform each (separate logs)
// and one shared scheduler for the pair's deliveries.
struct ClientServer : ::testing::Test {
    FakePlatform clientPlatform;
    FakePlatform serverPlatform;
    FakePlatform& wire = clientPlatform; // schedules the in-memory deliveries
    InMemoryChannelPair pair{&wire};
    DefaultPacketChannel clientChannel{&clientPlatform, pair.takeClientEnd()};
    DefaultPacketChannel serverChannel{&serverPlatform, pair.takeServerEnd()};
    RecordingProtocolListener clientListener;
    RecordingProtocolListener serverListener;
    RecordingAuthListener clientAuth;
    RecordingAuthListener serverAuth;
    Protocol client{&clientPlatform, true};
    Protocol server{&serverPlatform, false};
    std::vector<std::pair<std::string, std::string>> states;

    void SetUp() override
    {
        clientPlatform.advance(1000);
        serverPlatform.advance(1000);
        ProtocolConfig clientConfig;
        clientConfig.versions = {Version(1, 5), Version(1, 9)};
        client.configure(clientConfig);
        ProtocolConfig serverConfig;
        serverConfig.vendor = "Base";
        for (uint16_t minor = 0; minor <= 12; ++minor)
            serverConfig.versions.insert(Version(1, minor));
        server.configure(serverConfig);
        client.setProtocolEventListener(&clientListener);
        server.setProtocolEventListener(&serverListener);
        client.setPacketChannel(&clientChannel);
        server.setPacketChannel(&serverChannel);
        client.getAuthenticationModule()->setEventListener(&clientAuth);
        server.getAuthenticationModule()->setEventListener(&serverAuth);
    }

    void pump()
    {
        for (int i = 0; i < 50; ++i) {
            clientPlatform.advance(1);
            serverPlatform.advance(1);
        }
    }

    void record() { states.emplace_back(stateName(client), stateName(server)); }
};

} // namespace

TEST_F(ClientServer, PasscodeSequenceWalksTheSameStatesOnBothSides)
{
    const std::string secrets[] = {"SRV-CHALLENGE-1", "SRV-MAC-2", "CLI-CHALLENGE-3", "CLI-MAC-4", "SRV-MAC-5",
                                   "CLI-VERIFY-6",    "SRV-VERIFY-7", "ENC-KEY-8", "AUTH-KEY-9"};
    using AM = AuthenticationModule;
    serverAuth.onNegotiateRequest = [&](std::shared_ptr<AM::IncomingAuthNegotiateRequest> request) {
        EXPECT_EQ(request->getRequest(), (std::vector<AuthenticationType>{AT_PA}));
        AuthNegotiateReplyParam reply;
        reply.boxType = AT_PA;
        reply.serverChallenge = secrets[0];
        reply.messageAuth = secrets[1];
        request->sendReply(reply); // PIN type none and length 0 go out as "numeric" and 4
    };
    clientAuth.onNegotiateReply = [&](const AuthNegotiateReplyParam& reply) {
        record();
        EXPECT_EQ(reply.pinType, PIN_NUMERIC);
        EXPECT_EQ(reply.pinLength, 4);
        EXPECT_EQ(reply.serverChallenge, secrets[0]);
        AuthPerformRequestParam perform;
        perform.clientChallenge = secrets[2];
        perform.messageAuth = secrets[3];
        client.getAuthenticationModule()->authenticationPerform(perform);
    };
    serverAuth.onPerformRequest = [&](std::shared_ptr<AM::IncomingAuthPerformRequest> request) {
        EXPECT_EQ(request->getRequest().clientChallenge, secrets[2]);
        EXPECT_EQ(request->getRequest().messageAuth, secrets[3]);
        AuthPerformReplyParam reply;
        reply.messageAuth = secrets[4];
        request->sendReply(reply);
    };
    clientAuth.onPerformReply = [&](const AuthPerformReplyParam& reply) {
        record();
        EXPECT_EQ(reply.messageAuth, secrets[4]);
        AuthVerifyRequestParam verify;
        verify.clientAuthVerify = secrets[5];
        client.getAuthenticationModule()->authenticationVerify(verify);
    };
    serverAuth.onVerifyRequest = [&](std::shared_ptr<AM::IncomingAuthVerifyRequest> request) {
        EXPECT_EQ(request->getRequest().clientAuthVerify, secrets[5]);
        AuthVerifyReplyParam reply;
        reply.serverAuthVerify = secrets[6];
        request->sendReply(reply);
    };
    clientAuth.onVerifyReply = [&](const AuthVerifyReplyParam& reply) {
        record();
        EXPECT_EQ(reply.serverAuthVerify, secrets[6]);
        client.connect();
    };
    serverListener.onConnectRequest = [&](RecordingProtocolListener::Request request) {
        EXPECT_EQ(request->getParams().config.versions.size(), 2u);
        request->accept();
        EXPECT_THROW(request->accept(), InvalidOperationError);
    };
    pump();
    record();
    client.getAuthenticationModule()->authenticationNegotiate({AT_PA});
    pump();
    record();

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CHANNEL_ESTABLISHED", "CHANNEL_ESTABLISHED"},
        {"AUTHENTICATION_NEGOTIATED", "AUTHENTICATION_NEGOTIATED"},
        {"AUTHENTICATION_PERFORMED", "AUTHENTICATION_PERFORMED"},
        {"AUTHENTICATION_VERIFIED", "AUTHENTICATION_VERIFIED"},
        {"CONNECTED", "CONNECTED"},
    };
    EXPECT_EQ(states, expected);
    EXPECT_EQ(client.getVersion(), Version(1, 9));
    EXPECT_EQ(server.getVersion(), Version(1, 9));
    ASSERT_EQ(clientListener.replies.size(), 1u);
    EXPECT_EQ(clientListener.replies[0].config.vendor, "Base");
    EXPECT_EQ(clientListener.replies[0].sessionID, "guid-1");
    EXPECT_TRUE(clientAuth.failures.empty());
    EXPECT_TRUE(serverAuth.failures.empty());

    // A message carrying data-plane keys, logged on both sides.
    JsonRpcMessage keys;
    keys.setType(RPC_NOTIFICATION);
    keys.setMethod("compositor.setupSource");
    Json::Value params(Json::objectValue);
    params["sources"][0]["encryptionKey"] = secrets[7];
    params["sources"][0]["authenticationKey"] = secrets[8];
    keys.setParams(params);
    client.sendMessage(keys);
    pump();
    EXPECT_TRUE(serverPlatform.logContains("[Protocol::packetReceived] Received message = "));
    EXPECT_TRUE(serverPlatform.logContains("\"encryptionKey\":\"<redacted>\""));
    for (const auto& secret : secrets) {
        EXPECT_EQ(clientPlatform.allLogText().find(secret), std::string::npos) << secret;
        EXPECT_EQ(serverPlatform.allLogText().find(secret), std::string::npos) << secret;
    }
}

TEST_F(ClientServer, ServerAnswersConnectRequests)
{
    // Both sides authenticated by hand so that only the connect exchange runs.
    pump();
    client.setState(new AuthenticationVerified(&client));
    server.setState(new AuthenticationVerified(&server));

    // An offer the server cannot meet: accept throws, nothing is sent.
    ProtocolConfig config;
    config.versions = {Version(1, 5)};
    client.configure(config);
    std::shared_ptr<Protocol::IncomingConnectRequest> pending;
    serverListener.onConnectRequest = [&](RecordingProtocolListener::Request request) { pending = request; };
    ProtocolConfig serverConfig;
    serverConfig.versions = {Version(1, 9)};
    server.configure(serverConfig);
    client.connect();
    pump();
    ASSERT_TRUE(pending);
    try {
        pending->accept();
        FAIL();
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getValue(), "No matching protocol version found");
    }
    pending->reject(1006);
    EXPECT_THROW(pending->reject(1006), InvalidOperationError);
    pump();
    ASSERT_EQ(clientListener.replies.size(), 1u);
    EXPECT_EQ(clientListener.replies[0].error.code, 1006);
    EXPECT_EQ(clientListener.replies[0].error.message, "Invalid protocol role");
    EXPECT_EQ(stateName(client), "AUTHENTICATION_VERIFIED");
    EXPECT_EQ(stateName(server), "AUTHENTICATION_VERIFIED");
    EXPECT_EQ(serverPlatform.timerCountWithInterval(2000), 1u);

    // A request without "supportedProtocols" is answered at once with 1004; the listener hears nothing.
    JsonRpcMessage bare;
    bare.setType(RPC_REQUEST);
    bare.setMethod("protocol.connect");
    bare.setParams(Json::Value(Json::objectValue));
    client.sendRequest(bare, nullptr, 0);
    pump();
    ASSERT_EQ(clientListener.replies.size(), 2u);
    EXPECT_EQ(clientListener.replies[1].error.code, 1004);
    EXPECT_EQ(clientListener.replies[1].error.message,
              "Invalid parameter received: :Supported version invalid/not received");
    EXPECT_EQ(serverListener.connectRequests.size(), 1u);
}

TEST_F(ClientServer, ServerRoleRefusesClientOperations)
{
    EXPECT_THROW(server.getAuthenticationModule()->authenticationNegotiate({AT_NULL}), InvalidOperationError);
    EXPECT_TRUE(serverPlatform.logContains("Protocol Server trying to issue authentication Negotiation Request."));
    EXPECT_THROW(server.configure(ProtocolConfig{"", "", "", "", "", "", "", {Version(1, 0)}}, "corr"),
                 InvalidParameterError);
    try {
        server.resumeSession(&serverChannel, JsonRpcID());
        FAIL();
    } catch (const ModuleError& e) {
        EXPECT_EQ(e.getMessage(), "jsonID should not be zero for server");
    }
}

// A connect that asks for a media channel: both engines hand the channel over and complete.
TEST_F(ClientServer, MediaChannelIsHandedOverOnBothSides)
{
    pump();
    client.setState(new AuthenticationVerified(&client));
    server.setState(new AuthenticationVerified(&server));
    client.connect(true);
    pump();
    ASSERT_EQ(serverListener.mediaRequests.size(), 1u);
    EXPECT_EQ(serverListener.handedOver.back(), &serverChannel);
    serverListener.mediaRequests[0]->accept();
    EXPECT_EQ(stateName(server), "COMPLETED");
    EXPECT_EQ(serverChannel.getEventListener(), nullptr);
    pump();
    ASSERT_EQ(clientListener.mediaConnected.size(), 1u);
    EXPECT_TRUE(clientListener.mediaConnected[0].useForMedia);
    EXPECT_EQ(clientListener.handedOver.back(), &clientChannel);
    EXPECT_TRUE(clientListener.replies.empty());
    EXPECT_EQ(stateName(client), "COMPLETED");
    EXPECT_EQ(clientPlatform.timerCountWithInterval(2000), 0u);
}

// A connect carrying a session id asks to resume: the server's listener gets the request and the
// channel; accepting detaches this engine, whose session the application resumes elsewhere.
TEST_F(ClientServer, ResumeRequestDetachesTheReceivingEngine)
{
    pump();
    server.setState(new AuthenticationVerified(&server));
    client.setState(new AuthenticationVerified(&client));
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod("protocol.connect");
    Json::Value params(Json::objectValue);
    params["supportedProtocols"].append("1.9");
    params["sessionID"] = "guid-7";
    request.setParams(params);
    const JsonRpcID id = client.sendRequest(request, nullptr, 0);
    pump();
    ASSERT_EQ(serverListener.resumeRequests.size(), 1u);
    EXPECT_EQ(serverListener.resumeRequests[0]->getParams().sessionID, "guid-7");
    serverListener.resumeRequests[0]->accept();
    EXPECT_EQ(stateName(server), "COMPLETED");
    EXPECT_EQ(server.getPacketChannel(), nullptr);

    // The engine holding the session answers on the handed-over channel.
    Protocol holder(&serverPlatform, false);
    ProtocolConfig config;
    config.versions = {Version(1, 9)};
    holder.configure(config);
    holder.setState(new ResumeSession(&holder));
    holder.resumeSession(&serverChannel, id);
    EXPECT_EQ(stateName(holder), "CONNECTED");
    pump();
    ASSERT_EQ(clientListener.replies.size(), 1u);
    // This holder never negotiated a version and answers "0.0", which a client that did not
    // resume itself refuses.
    EXPECT_TRUE(clientListener.replies[0].error.set);
    EXPECT_EQ(stateName(client), "CONNECTED");
    holder.disconnectedEvent("test over");
}
