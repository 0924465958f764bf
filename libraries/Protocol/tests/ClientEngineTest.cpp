#include "EngineHarness.h"

#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/Exceptions.h>
#include <unifiedprotocol/Module.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/States.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

using namespace unifiedprotocol;
using namespace unifiedprotocol_testsupport;

namespace {

// A client Protocol whose request-id counter can be placed anywhere in its cycle.
class SeededProtocol : public Protocol {
public:
    using Protocol::Protocol;
    void seedRequestId(int32_t last) { _requestIdCounter = last; }
};

class RecordingModule : public ExtensionModule {
public:
    RecordingModule(Platform* platform, Protocol* protocol) : ExtensionModule(platform, protocol, Version(1, 0)) {}
    std::vector<JsonRpcMessage> responses;
    std::vector<JsonRpcMessage> messages;
    bool throwOnMessage = false;
    void handleResponse(const std::string&, const JsonRpcMessage& reply, unifiedprotocol::UserData) override { responses.push_back(reply); }
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>&) override
    {
        messages.push_back(message);
        if (throwOnMessage)
            throw std::runtime_error("handler failed");
    }
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, {}); }
};

// A client engine over an in-memory channel whose far end is scripted by the test: bytes are injected
// into our end and what we wrote is read back from it. The clock starts at 1,000 ms (0 means "never").
struct ClientEngine : ::testing::Test {
    FakePlatform platform;
    InMemoryChannelPair pair{&platform};
    std::unique_ptr<InMemoryChannel> far{pair.takeServerEnd()};
    InMemoryChannel* end = pair.takeClientEnd();
    DefaultPacketChannel channel{&platform, end};
    // Listeners outlive the engine: its authentication module reports moduleRemoved when destroyed.
    RecordingProtocolListener listener;
    RecordingAuthListener auth;
    SeededProtocol protocol{&platform, true};
    size_t readUpTo = 0;

    void SetUp() override
    {
        platform.advance(1000);
        ProtocolConfig config;
        config.vendor = "Luma";
        config.productName = "portal";
        config.versions = {Version(1, 11), Version(1, 12)};
        protocol.configure(config);
        protocol.setProtocolEventListener(&listener);
        protocol.setPacketChannel(&channel);
        protocol.getAuthenticationModule()->setEventListener(&auth);
        platform.runDue();
    }

    void inject(const std::string& json)
    {
        end->inject(framed(json));
        platform.runDue();
    }

    // Texts we wrote since the last call.
    std::vector<std::string> sent()
    {
        auto all = packetTexts(end->written());
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(readUpTo, all.size())), all.end());
        readUpTo = all.size();
        return fresh;
    }

    void authenticateNull()
    {
        protocol.getAuthenticationModule()->authenticationNegotiate({AT_NULL});
        inject(R"({"jsonrpc":"2.0","id":1,"result":{"boxType":"null"}})");
        protocol.getAuthenticationModule()->authenticationVerify(AuthVerifyRequestParam());
        inject(R"({"jsonrpc":"2.0","id":2,"result":{"type":"DONE"}})");
        ASSERT_EQ(stateName(protocol), "AUTHENTICATION_VERIFIED");
    }

    void connect(const std::string& versions = R"(["1.12"])")
    {
        authenticateNull();
        protocol.connect();
        inject(R"({"jsonrpc":"2.0","id":3,"result":{"sessionID":"S1","supportedProtocols":)" + versions + "}}");
        ASSERT_EQ(stateName(protocol), "CONNECTED");
        sent();
    }
};

} // namespace

TEST_F(ClientEngine, ConnectParamsAndVersions)
{
    authenticateNull();
    sent();
    protocol.connect();
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "{\"id\":3,\"jsonrpc\":\"2.0\",\"method\":\"protocol.connect\",\"params\":{\"productName\":"
                        "\"portal\",\"supportedProtocols\":[\"1.11\",\"1.12\"],\"vendor\":\"Luma\"}}\n");
    inject(R"({"jsonrpc":"2.0","id":3,"result":{"sessionID":"S1","supportedProtocols":["1.10","1.12"]}})");
    ASSERT_EQ(listener.replies.size(), 1u);
    EXPECT_FALSE(listener.replies[0].error.set);
    EXPECT_EQ(protocol.getVersion(), Version(1, 10));
    EXPECT_EQ(protocol.getSessionID(), "S1");
    // A fresh base module is announced after a successful connect.
    EXPECT_TRUE(platform.logContains("[Protocol::createBaseModuleAndNotify] Base module created"));
    EXPECT_EQ(listener.baseAdded, 1);
    ASSERT_NE(protocol.getBaseModule(), nullptr);
    EXPECT_EQ(protocol.getSupportedVersions().size(), 13u);
}

TEST_F(ClientEngine, ConfigurationAndConnectRefusals)
{
    ProtocolConfig config;
    EXPECT_THROW(protocol.configure(config), ParameterNotConfiguredError);
    config.versions = {Version(1, 3), Version(1, 13)};
    try {
        protocol.configure(config);
        FAIL();
    } catch (const InvalidParameterError& e) {
        EXPECT_EQ(e.getValue(), "1.13");
    }
    Protocol server(&platform, false);
    EXPECT_THROW(server.connect(), InvalidOperationError);
    Protocol lonely(&platform, true);
    EXPECT_THROW(lonely.connect(), ListenerNotConfiguredError);
    // The authentication timeout is configurable only while idle.
    EXPECT_THROW(protocol.setAuthenticationTimeout(1000), InvalidOperationError);
    lonely.setAuthenticationTimeout(1000);
}

TEST_F(ClientEngine, MalformedConnectRepliesAreDeliveredAsErrors)
{
    const std::pair<std::string, int> rows[] = {
        {R"({"jsonrpc":"2.0","id":3,"result":{"sessionID":"S"}})", 0},
        {R"({"jsonrpc":"2.0","id":3,"result":{"supportedProtocols":["1.12"],"useForMedia":"true"}})", 12},
    };
    authenticateNull();
    int id = 3;
    for (const auto& row : rows) {
        protocol.connect();
        std::string text = row.first;
        text.replace(text.find("\"id\":3"), 6, "\"id\":" + std::to_string(id++));
        inject(text);
        ASSERT_FALSE(listener.replies.empty());
        EXPECT_TRUE(listener.replies.back().error.set);
        EXPECT_EQ(listener.replies.back().error.message, "invalid parameter received");
        EXPECT_EQ(protocol.getVersion(), Version(row.second ? 1 : 0, row.second));
        protocol.setState(new AuthenticationVerified(&protocol));
    }
    EXPECT_TRUE(platform.logContains(" :useForMedia-required type is bool"));
}

// A connect reply whose version cannot be used (unreadable, outside 16 bits, not one this engine
// speaks, none) reaches the listener as an error, and no base module is made for it.
TEST_F(ClientEngine, ConnectRepliesWithAnUnusableVersionMakeNoBaseModule)
{
    authenticateNull();
    int id = 3;
    for (const char* versions : {R"(["one.two"])", R"(["1.65548"])", R"("-1.2")", R"(["9.0"])", R"(["1.13"])", "[]"}) {
        SCOPED_TRACE(versions);
        protocol.connect();
        inject(R"({"jsonrpc":"2.0","id":)" + std::to_string(id++) + R"(,"result":{"sessionID":"S","supportedProtocols":)" +
               versions + "}}");
        ASSERT_FALSE(listener.replies.empty());
        EXPECT_TRUE(listener.replies.back().error.set);
        EXPECT_EQ(listener.baseAdded, 0);
        EXPECT_EQ(protocol.getBaseModule(), nullptr);
        protocol.setState(new AuthenticationVerified(&protocol));
    }
    EXPECT_TRUE(listener.unusable.empty()); // delivered as refusals, not dropped
}

// What the engine drops is reported as unusable (by its fault, never by its content); a reply to a
// request nobody sent is one of them.
TEST_F(ClientEngine, DroppedMessagesAreReportedAsUnusable)
{
    connect();
    const std::pair<std::string, std::string> rows[] = {
        {"{\"jsonrpc\":", "an unreadable message"},
        {R"({"jsonrpc":"2.0","id":{"a":1},"result":{}})", "an unreadable message"},
        {R"({"jsonrpc":"2.0","id":4711,"result":{}})", "a reply to no pending request"},
        {R"({"jsonrpc":"2.0","method":"base.capsNotification","params":[1,2]})", "a base notification of the wrong shape"},
        {R"({"jsonrpc":"2.0","method":"base.capsNotification","params":{}})", "a capabilities notification without modules"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        listener.unusable.clear();
        inject(row.first);
        ASSERT_EQ(listener.unusable.size(), 1u);
        EXPECT_EQ(listener.unusable[0], row.second);
    }
    EXPECT_EQ(stateName(protocol), "CONNECTED");
}

TEST_F(ClientEngine, ErrorReplyThenSecondConnectWithoutSecondKeepAliveTimer)
{
    authenticateNull();
    EXPECT_EQ(platform.timerCountWithInterval(2000), 1u);
    EXPECT_EQ(platform.timerCountWithInterval(120000), 0u);
    protocol.connect();
    inject(R"({"jsonrpc":"2.0","id":3,"error":{"code":5001,"message":"locked"}})");
    ASSERT_EQ(listener.replies.size(), 1u);
    EXPECT_TRUE(listener.replies[0].error.set);
    EXPECT_EQ(listener.replies[0].error.code, 5001);
    EXPECT_EQ(listener.replies[0].error.message, "locked");
    EXPECT_EQ(stateName(protocol), "AUTHENTICATION_VERIFIED");
    EXPECT_EQ(platform.timerCountWithInterval(2000), 1u);
    protocol.connect();
    inject(R"({"jsonrpc":"2.0","id":4,"result":{"supportedProtocols":["1.12"]}})");
    EXPECT_EQ(stateName(protocol), "CONNECTED");
}

// Peer silent from T: misses at T+6 s and T+12 s, the second one closes; every other tick sends one
// empty packet. Neither side announced canResumeSession, so the lost session ends in channelClosedEvent.
TEST_F(ClientEngine, KeepAliveMissesAndDisconnect)
{
    connect();
    platform.advance(5999);
    EXPECT_EQ(platform.countLog("No alive messages"), 0u);
    platform.advance(1);
    EXPECT_EQ(platform.countLog("No alive messages"), 1u);
    platform.advance(5999);
    EXPECT_EQ(end->disconnectCalls(), 0);
    platform.advance(1);
    EXPECT_EQ(platform.countLog("No alive messages"), 2u);
    EXPECT_TRUE(platform.logContains("KEEPALIVE_TIMEOUT_TRESHOLD; channel will now disconnect!!"));
    EXPECT_EQ(end->disconnectCalls(), 1);
    const auto texts = sent();
    EXPECT_EQ(texts.size(), 5u); // ticks at 2, 4, 6, 8, 10 s
    for (const auto& text : texts)
        EXPECT_TRUE(text.empty());
    EXPECT_EQ(std::string(end->written(), end->written().size() - 16),
              std::string("\x00\x01", 2) + std::string(14, '\0'));
    platform.runDue();
    EXPECT_EQ(listener.closed, 1);
    EXPECT_EQ(listener.resumeStarted, 0);
    EXPECT_EQ(stateName(protocol), "COMPLETED");
    EXPECT_EQ(platform.timerCount(), 0u);
}

TEST_F(ClientEngine, ExactlyFiveSecondsIsNoMissAndAPacketResetsTheCounter)
{
    connect();
    platform.advance(1000);
    inject(""); // keep-alive from the peer at T+1 s
    platform.advance(5000); // ticks at 2, 4, 6: the last sees exactly 5,000 ms
    EXPECT_EQ(platform.countLog("No alive messages"), 0u);
    platform.advance(2000); // T+8: 7 s
    EXPECT_EQ(platform.countLog("No alive messages"), 1u);
    platform.advance(1000);
    inject(""); // T+9, between the misses
    EXPECT_EQ(platform.countLog("packetReceived: KEEPALIVE_TIMEOUT_TRESHOLD reset to zero!"), 1u);
    platform.advance(7000); // T+16: first miss again (7 s), no disconnect
    EXPECT_EQ(platform.countLog("No alive messages"), 2u);
    EXPECT_EQ(end->disconnectCalls(), 0);
}

TEST_F(ClientEngine, AuthenticationTimerClosesAfter120Seconds)
{
    EXPECT_EQ(platform.timerCountWithInterval(120000), 1u);
    platform.advance(119999);
    EXPECT_EQ(end->disconnectCalls(), 0);
    platform.advance(1);
    EXPECT_EQ(end->disconnectCalls(), 1);
    platform.runDue();
    EXPECT_EQ(listener.closed, 1);
    EXPECT_EQ(platform.timerCount(), 0u);
    // Not connected: the keep-alive check would send nothing.
    protocol.checkAlive();
    EXPECT_TRUE(platform.logContains("Not connected: Not checking if connection is still alive."));
}

TEST_F(ClientEngine, RequestIdsWrapAndDuplicatesFailTheOldRequest)
{
    connect();
    RecordingModule module(&platform, &protocol);
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod("product.ask");
    EXPECT_TRUE(protocol.sendRequest(request, &module, 0) == 4);
    protocol.seedRequestId(INT_MAX - 1);
    EXPECT_TRUE(protocol.sendRequest(request, &module, 0) == INT_MAX);
    protocol.seedRequestId(3);
    EXPECT_TRUE(protocol.sendRequest(request, &module, 0) == 4); // request 4 is still pending
    ASSERT_EQ(module.responses.size(), 1u);
    EXPECT_EQ(module.responses[0].getType(), RPC_ERROR);
    EXPECT_EQ(module.responses[0].error()["code"].asInt(), 1007);
    EXPECT_EQ(module.responses[0].error()["message"].asString(), "Response not received");
    protocol.seedRequestId(INT_MAX);
    EXPECT_TRUE(protocol.sendRequest(request, &module, 0) == 1);
    protocol.seedRequestId(INT_MAX); // a full cycle later request 1 is still unanswered
    EXPECT_TRUE(protocol.sendRequest(request, &module, 0) == 1);
    ASSERT_EQ(module.responses.size(), 2u);
    EXPECT_TRUE(module.responses[1].id() == 1);
    EXPECT_EQ(module.responses[1].error()["code"].asInt(), 1007);
    module.responses.pop_back();
    // The new request 4 is answered normally.
    inject(R"({"jsonrpc":"2.0","id":4,"result":{"ok":true}})");
    ASSERT_EQ(module.responses.size(), 2u);
    EXPECT_EQ(module.responses[1].method(), "product.ask");
}

TEST_F(ClientEngine, ErrorCodesFollowThePeerVersion)
{
    connect(R"(["1.9"])");
    protocol.sendErrorPacket(3006, "x", JsonRpcID(5));
    protocol.sendError(3006, JsonRpcID(6));
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("\"code\":3002"), std::string::npos);
    EXPECT_NE(texts[1].find("\"code\":3002,\"message\":\"Screen is full\""), std::string::npos);
    EXPECT_EQ(Protocol::mapErrorCodeForPeerVersion(3006, Version(1, 10)), 3006);
    EXPECT_EQ(Protocol::mapErrorCodeForPeerVersion(3005, Version(1, 0)), 3005);
}

TEST_F(ClientEngine, RequestsThatCannotBeServedAreAnswered)
{
    authenticateNull();
    sent();
    inject(R"({"jsonrpc":"2.0","id":9,"method":"protocol.connect","params":{}})");
    auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "{\"error\":{\"code\":1005,\"message\":\"Can not serve request. Protocol is not configured as "
                        "server.\"},\"id\":9,\"jsonrpc\":\"2.0\"}\n");

    protocol.connect();
    inject(R"({"jsonrpc":"2.0","id":3,"result":{"supportedProtocols":["1.12"]}})");
    sent();
    RecordingModule product(&platform, &protocol);
    product.throwOnMessage = true;
    protocol.addExtensionModule("product", &product, MR_CLIENT);
    inject(R"({"jsonrpc":"2.0","id":10,"method":"product.do","params":{}})");
    inject(R"({"jsonrpc":"2.0","method":"product.note"})");
    inject(R"({"jsonrpc":"2.0","id":11,"method":"protocol.connect","params":{}})");
    texts = sent();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "{\"error\":{\"code\":1006,\"message\":\"Invalid protocol role\"},\"id\":10,\"jsonrpc\":\"2.0\"}\n");
    EXPECT_NE(texts[1].find("\"id\":11"), std::string::npos);
    EXPECT_EQ(product.messages.size(), 2u);
    protocol.removeExtensionModule("product", MR_CLIENT);
}

// Nothing a peer sends ends the process; each hostile packet is dropped, answered or closes the channel.
TEST_F(ClientEngine, HostilePacketsNeverEscape)
{
    connect();
    const std::vector<std::string> hostile = {
        "not json at all",
        R"({"jsonrpc":"2.0","method":["a"],"id":1})",
        R"({"jsonrpc":"2.0","method":{"a":1}})",
        R"({"jsonrpc":"2.0","id":777,"result":{}})",
        R"({"jsonrpc":"2.0","id":"3","result":{}})",
        R"({"jsonrpc":"2.0","id":1.5,"result":{}})",
        R"({"jsonrpc":"1.0","method":"a.b"})",
        R"({"jsonrpc":"2.0","method":"authentication.authenticationFailedNotification","params":{"code":"x","message":5}})",
        R"({"jsonrpc":"2.0","method":"base.capsNotification","params":[1,2]})",
        R"({"jsonrpc":"2.0","method":"compositor.setupSource","id":12})",
        "[]",
        "\"\\u0000\"",
    };
    for (const auto& text : hostile)
        EXPECT_NO_THROW(inject(text)) << text;
    EXPECT_TRUE(platform.logContains("[Protocol::packetReceived] Invalid ID Received"));
    EXPECT_TRUE(platform.logContains("[Protocol::handleOptionalModuleRequest] compositor module not configured"));
    ASSERT_EQ(auth.failures.size(), 1u);
    EXPECT_EQ(auth.failures[0].code, 5003);
    EXPECT_EQ(stateName(protocol), "CONNECTED");
    EXPECT_EQ(end->disconnectCalls(), 0);

    std::string oversized(16, '\0');
    oversized[1] = 1;
    oversized[3] = 0x20; // 2,097,152 + 1 bytes announced
    oversized[9] = 1;
    end->inject(oversized + framed("{}"));
    platform.runDue();
    EXPECT_EQ(end->disconnectCalls(), 1);
    platform.runDue();
    EXPECT_EQ(listener.closed, 1);
}

TEST_F(ClientEngine, PeerDisconnectIsAnsweredAndClosesTheChannel)
{
    connect();
    inject(R"({"jsonrpc":"2.0","method":"protocol.disconnect"})");
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "{\"jsonrpc\":\"2.0\",\"method\":\"protocol.disconnect\"}\n");
    EXPECT_EQ(listener.peerDisconnected, 1);
    EXPECT_EQ(stateName(protocol), "DISCONNECTED");
    EXPECT_EQ(end->disconnectCalls(), 1);
    EXPECT_EQ(platform.timerCountWithInterval(2000), 0u);
}

TEST_F(ClientEngine, ResumeSessionChecksTheId)
{
    try {
        protocol.resumeSession(&channel, JsonRpcID(1));
        FAIL();
    } catch (const ModuleError& e) {
        EXPECT_EQ(e.getMessage(), "jsonID should be zero for client");
    }
    EXPECT_EQ(stateName(protocol), "CHANNEL_ESTABLISHED");
}

// Replies to the authentication requests: what reaches the listener and what fails with 5003.
TEST_F(ClientEngine, AuthenticationReplies)
{
    struct Row {
        std::string result;
        bool accepted;
        int pinLength;
        int pinType;
    };
    const Row rows[] = {
        {R"({"boxType":"pa","serverChallenge":"c","pinLength":255,"pinType":"weird"})", true, 255, PIN_NUMERIC},
        // A length of digits that does not fit is refused, not cut.
        {R"({"boxType":"pa","serverChallenge":"c","pinLength":260})", false, 0, 0},
        {R"({"boxType":"pa","serverChallenge":"c","pinLength":-1})", false, 0, 0},
        {R"({"boxType":"pa","serverChallenge":"c","pinLength":"4","pinType":"alphanumeric"})", true, 0, PIN_ALPHANUMERIC},
        {R"({"boxType":"pa","serverChallenge":""})", false, 0, 0},
        {R"({"boxType":"bogus"})", false, 0, 0},
        {R"({"boxType":5})", false, 0, 0},
        {R"({})", false, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.result);
        FakePlatform p;
        InMemoryChannelPair pr(&p);
        std::unique_ptr<InMemoryChannel> farEnd(pr.takeServerEnd());
        InMemoryChannel* e = pr.takeClientEnd();
        DefaultPacketChannel ch(&p, e);
        RecordingProtocolListener pl;
        RecordingAuthListener al;
        Protocol client(&p, true);
        client.setProtocolEventListener(&pl);
        client.setPacketChannel(&ch);
        client.getAuthenticationModule()->setEventListener(&al);
        p.runDue();
        client.getAuthenticationModule()->authenticationNegotiate({AT_PA, AT_NULL});
        e->inject(framed(R"({"jsonrpc":"2.0","id":1,"result":)" + row.result + "}"));
        p.runDue();
        const auto texts = packetTexts(e->written());
        if (row.accepted) {
            ASSERT_EQ(al.negotiateReplies.size(), 1u);
            EXPECT_EQ(al.negotiateReplies[0].pinLength, row.pinLength);
            EXPECT_EQ(al.negotiateReplies[0].pinType, row.pinType);
            EXPECT_TRUE(al.failures.empty());
            EXPECT_EQ(texts.size(), 1u);
        } else {
            EXPECT_TRUE(al.negotiateReplies.empty());
            ASSERT_EQ(al.failures.size(), 1u);
            EXPECT_EQ(al.failures[0].code, 5003);
            EXPECT_EQ(al.failures[0].message, "Undefined authentication error");
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[1], "{\"jsonrpc\":\"2.0\",\"method\":\"authentication.authenticationFailedNotification\","
                                "\"params\":{\"code\":5003,\"message\":\"Undefined authentication error\"}}\n");
            EXPECT_EQ(e->disconnectCalls(), 1);
        }
    }
}

TEST_F(ClientEngine, VerifyAndErrorReplies)
{
    AuthenticationModule* module = protocol.getAuthenticationModule();
    EXPECT_THROW(module->authenticationNegotiate({}), InvalidParameterError);
    EXPECT_THROW(module->authenticationNegotiate({AT_PA, AT_PA, AT_PA, AT_PA, AT_PA}), InvalidParameterError);
    module->authenticationNegotiate({AT_NULL, AT_PA, AT_DCA, AT_DCAP});
    EXPECT_EQ(sent().back(), "{\"id\":1,\"jsonrpc\":\"2.0\",\"method\":\"authentication.authenticationNegotiation\","
                             "\"params\":{\"boxTypes\":[\"null\",\"pa\",\"dca\",\"dcap\"]}}\n");
    inject(R"({"jsonrpc":"2.0","id":1,"result":{"boxType":"null"}})");
    EXPECT_THROW(module->authenticationPerform(AuthPerformRequestParam()), InvalidOperationError);
    module->authenticationVerify(AuthVerifyRequestParam());
    EXPECT_EQ(sent().back(), "{\"id\":2,\"jsonrpc\":\"2.0\",\"method\":\"authentication.authenticationVerify\","
                             "\"params\":{\"type\":\"DONE\"}}\n");
    inject(R"({"jsonrpc":"2.0","id":2,"result":{"type":"done"}})");
    ASSERT_EQ(auth.failures.size(), 1u);
    EXPECT_TRUE(auth.verifyReplies.empty());
}

TEST_F(ClientEngine, ErrorReplyToAuthenticationReachesNoListenerEvent)
{
    AuthenticationModule* module = protocol.getAuthenticationModule();
    module->handleResponse("authentication.authenticationPerform",
                           JsonRpcMessage(R"({"jsonrpc":"2.0","id":1,"error":{"code":5001}})"));
    EXPECT_TRUE(auth.performReplies.empty());
    EXPECT_TRUE(auth.failures.empty());
    EXPECT_TRUE(platform.logContains("[AuthenticationModule::handleResponse]: no such case valid"));
}

// The resume state, entered by hand (the end-to-end resume runs in the module tests).
TEST_F(ClientEngine, ResumeSessionTimesOutOrCarriesOnOnANewChannel)
{
    connect();
    protocol.setState(new ResumeSession(&protocol));
    protocol.registerResumeSessionTimer();
    inject(R"({"jsonrpc":"2.0","method":"compositor.note"})"); // dropped without a word
    EXPECT_EQ(stateName(protocol), "RESUME_SESSION");
    platform.advance(14999);
    EXPECT_EQ(listener.resumeClosed, 0);
    platform.advance(1);
    EXPECT_EQ(listener.resumeClosed, 1);
    EXPECT_EQ(stateName(protocol), "COMPLETED");
}

TEST_F(ClientEngine, ClientResumeAuthenticatesAgainWithOneAuthenticationTimer)
{
    connect();
    protocol.setState(new ResumeSession(&protocol));
    protocol.registerResumeSessionTimer();
    InMemoryChannelPair second(&platform);
    std::unique_ptr<InMemoryChannel> secondFar(second.takeServerEnd());
    InMemoryChannel* secondEnd = second.takeClientEnd();
    DefaultPacketChannel secondChannel(&platform, secondEnd);
    protocol.resumeSession(&secondChannel, JsonRpcID());
    EXPECT_EQ(stateName(protocol), "IDLE");
    EXPECT_EQ(platform.timerCountWithInterval(15000), 0u);
    platform.runDue(); // the new channel comes up
    EXPECT_EQ(stateName(protocol), "CHANNEL_ESTABLISHED");
    EXPECT_EQ(platform.timerCountWithInterval(120000), 1u);
    // The earlier connect's session id goes with the next "protocol.connect".
    protocol.setState(new AuthenticationVerified(&protocol));
    EXPECT_EQ(platform.timerCountWithInterval(120000), 0u);
    protocol.connect();
    const auto texts = packetTexts(secondEnd->written());
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find("\"sessionID\":\"S1\""), std::string::npos);
    protocol.disconnectedEvent("test over"); // the engine forgets the channel before it goes away
}

TEST_F(ClientEngine, FailedNotificationDuringAuthenticationReachesTheModuleThenCloses)
{
    protocol.getAuthenticationModule()->authenticationNegotiate({AT_PA});
    sent();
    inject(R"({"jsonrpc":"2.0","method":"authentication.authenticationFailedNotification","params":{"code":5001,"message":"User is locked"}})");
    ASSERT_EQ(auth.failures.size(), 1u);
    EXPECT_EQ(auth.failures[0].code, 5001);
    EXPECT_EQ(auth.failures[0].message, "User is locked");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(end->disconnectCalls(), 1);
    EXPECT_EQ(stateName(protocol), "COMPLETED"); // the closed channel ends the unresumable session
    EXPECT_EQ(listener.closed, 1);
    // Without params the failure reads as 5003.
    protocol.getAuthenticationModule()->handleMessage(
        JsonRpcMessage(R"({"jsonrpc":"2.0","method":"authentication.authenticationFailedNotification"})"));
    EXPECT_EQ(auth.failures.back().code, 5003);
    EXPECT_EQ(auth.failures.back().message, "Undefined authentication error");
}
