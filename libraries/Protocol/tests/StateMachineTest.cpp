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

const char* FAILED_NOTIFICATION = "{\"jsonrpc\":\"2.0\",\"method\":\"authentication.authenticationFailedNotification\"}\n";

State* makeState(const std::string& name, Protocol* p)
{
    if (name == "IDLE") return new Idle(p);
    if (name == "CHANNEL_ESTABLISHED") return new ChannelEstablished(p);
    if (name == "AUTHENTICATION_NEGOTIATING") return new AuthenticationNegotiating(p);
    if (name == "AUTHENTICATION_NEGOTIATED") return new AuthenticationNegotiated(p);
    if (name == "AUTHENTICATION_PERFORMING") return new AuthenticationPerforming(p);
    if (name == "AUTHENTICATION_PERFORMED") return new AuthenticationPerformed(p);
    if (name == "AUTHENTICATION_VERIFYING") return new AuthenticationVerifying(p);
    if (name == "AUTHENTICATION_VERIFIED") return new AuthenticationVerified(p);
    if (name == "CONNECTING") return new Connecting(p);
    if (name == "CONNECTED") return new Connected(p);
    if (name == "DISCONNECTING") return new Disconnecting(p);
    if (name == "DISCONNECTED") return new Disconnected(p);
    if (name == "RESUME_SESSION") return new ResumeSession(p);
    return new Completed(p);
}

enum Direction { IN, OUT };

struct Row {
    std::string from;
    Direction direction;
    int type;
    std::string method;
    std::string boxType; // result "boxType" of a reply, when not empty
    std::string expect;  // next state name, "throw:<text>" or "fail" (one failed notification, channel closed)
};

} // namespace

// Every state × (type, method, direction): next state, thrown text, or one failed notification and a
// closed channel with the state unchanged.
TEST(ConnectionStates, TransitionTable)
{
    const std::string NEG = "authentication.authenticationNegotiation";
    const std::string PERF = "authentication.authenticationPerform";
    const std::string VER = "authentication.authenticationVerify";
    const std::string CONN = "protocol.connect";
    const std::string DISC = "protocol.disconnect";
    const std::vector<Row> rows = {
        {"IDLE", IN, RPC_REQUEST, NEG, "", "throw:Invalid state: IDLE to receive message."},
        {"IDLE", OUT, RPC_NOTIFICATION, "x.y", "", "throw:Invalid state: IDLE to send message."},
        {"CHANNEL_ESTABLISHED", IN, RPC_REQUEST, NEG, "", "AUTHENTICATION_NEGOTIATING"},
        {"CHANNEL_ESTABLISHED", OUT, RPC_REQUEST, NEG, "", "AUTHENTICATION_NEGOTIATING"},
        {"CHANNEL_ESTABLISHED", OUT, RPC_REQUEST, CONN, "",
         "throw:Invalid request to send message: protocol.connect in state CHANNEL_ESTABLISHED"},
        {"CHANNEL_ESTABLISHED", IN, RPC_REQUEST, "compositor.x", "",
         "throw:Invalid message: compositor.x received in state CHANNEL_ESTABLISHED"},
        {"CHANNEL_ESTABLISHED", IN, RPC_NOTIFICATION, NEG, "", "throw:Invalid message received in state CHANNEL_ESTABLISHED"},
        {"CHANNEL_ESTABLISHED", OUT, RPC_REPLY, NEG, "", "throw:Invalid request to send message in state CHANNEL_ESTABLISHED"},
        {"AUTHENTICATION_NEGOTIATING", IN, RPC_REPLY, NEG, "null", "AUTHENTICATION_PERFORMED"},
        {"AUTHENTICATION_NEGOTIATING", OUT, RPC_REPLY, NEG, "pa", "AUTHENTICATION_NEGOTIATED"},
        {"AUTHENTICATION_NEGOTIATING", IN, RPC_REPLY, NEG, "", "AUTHENTICATION_NEGOTIATED"},
        {"AUTHENTICATION_NEGOTIATING", IN, RPC_ERROR, NEG, "", "fail"},
        {"AUTHENTICATION_NEGOTIATED", OUT, RPC_REQUEST, PERF, "", "AUTHENTICATION_PERFORMING"},
        {"AUTHENTICATION_NEGOTIATED", IN, RPC_REQUEST, "compositor.shareSource", "", "fail"},
        {"AUTHENTICATION_NEGOTIATED", OUT, RPC_REQUEST, VER, "", "fail"},
        {"AUTHENTICATION_PERFORMING", IN, RPC_REPLY, PERF, "", "AUTHENTICATION_PERFORMED"},
        {"AUTHENTICATION_PERFORMED", OUT, RPC_REQUEST, VER, "", "AUTHENTICATION_VERIFYING"},
        {"AUTHENTICATION_PERFORMED", IN, RPC_REQUEST, CONN, "", "fail"},
        {"AUTHENTICATION_VERIFYING", IN, RPC_REPLY, VER, "", "AUTHENTICATION_VERIFIED"},
        {"AUTHENTICATION_VERIFYING", IN, RPC_ERROR, VER, "", "fail"},
        {"AUTHENTICATION_VERIFIED", OUT, RPC_REQUEST, CONN, "", "CONNECTING"},
        {"AUTHENTICATION_VERIFIED", IN, RPC_NOTIFICATION, "base.capsNotification", "", "fail"},
        {"CONNECTING", IN, RPC_REPLY, CONN, "", "CONNECTED"},
        {"CONNECTING", IN, RPC_ERROR, CONN, "", "AUTHENTICATION_VERIFIED"},
        {"CONNECTING", OUT, RPC_REPLY, CONN, "", "CONNECTED"},
        {"CONNECTING", IN, RPC_NOTIFICATION, CONN, "", "throw:Invalid message received in state CONNECTING"},
        {"CONNECTING", OUT, RPC_REQUEST, CONN, "", "throw:Invalid reply sent for message in state: CONNECTING"},
        {"CONNECTING", IN, RPC_REPLY, "base.x", "",
         "throw:Invalid reply received for message: base.x received in state CONNECTING"},
        {"CONNECTING", OUT, RPC_REQUEST, "base.x", "", "throw:Invalid reply sent for message: base.x in state: CONNECTING"},
        {"CONNECTED", IN, RPC_REQUEST, CONN, "", "throw:Invalid message connect received in state: CONNECTED"},
        {"CONNECTED", OUT, RPC_REQUEST, CONN, "", "throw:Invalid message connect sent in state: CONNECTED"},
        {"CONNECTED", OUT, RPC_REQUEST, "compositor.x", "", "CONNECTED"},
        {"CONNECTED", OUT, RPC_NOTIFICATION, DISC, "", "DISCONNECTING"},
        {"CONNECTED", OUT, RPC_NONE, "x.y", "", "throw:Invalid RPC message sent to peer."},
        {"CONNECTED", IN, RPC_NONE, "x.y", "", "throw:Invalid RPC message received from peer."},
        {"DISCONNECTING", OUT, RPC_NOTIFICATION, DISC, "", "DISCONNECTED"},
        {"DISCONNECTING", IN, RPC_REQUEST, "base.x", "", "throw:Invalid message base.x received in state: DISCONNECTING"},
        {"DISCONNECTING", OUT, RPC_REQUEST, "base.x", "", "throw:Invalid message base.x sent in state: DISCONNECTING"},
        {"DISCONNECTED", IN, RPC_NOTIFICATION, DISC, "", "throw:Invalid state: DISCONNECTED to send message."},
        {"DISCONNECTED", OUT, RPC_NOTIFICATION, DISC, "", "throw:Invalid state: DISCONNECTED to send message."},
        {"RESUME_SESSION", IN, RPC_REPLY, CONN, "", "RESUME_SESSION"},
        {"RESUME_SESSION", OUT, RPC_REQUEST, "base.x", "", "throw:Invalid state: RESUME_SESSION to send message."},
        {"COMPLETED", IN, RPC_REQUEST, "base.x", "", "throw:Invalid state: COMPLETED to send message."},
        {"COMPLETED", OUT, RPC_REQUEST, "base.x", "", "throw:Invalid state: COMPLETED to send message."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from + (row.direction == IN ? " in " : " out ") + std::to_string(row.type) + " " + row.method);
        FakePlatform platform;
        InMemoryChannelPair pair(&platform);
        std::unique_ptr<InMemoryChannel> peer(pair.takeServerEnd());
        InMemoryChannel* end = pair.takeClientEnd();
        DefaultPacketChannel channel(&platform, end);
        Protocol protocol(&platform, true);
        protocol.setPacketChannel(&channel);
        protocol.setState(makeState(row.from, &protocol));
        JsonRpcMessage message;
        message.setType(row.type);
        message.setMethod(row.method);
        message.setId(JsonRpcID(42));
        if (row.type == RPC_REPLY) {
            Json::Value result(Json::objectValue);
            if (!row.boxType.empty())
                result["boxType"] = row.boxType;
            message.setResult(result);
        } else if (row.type == RPC_ERROR) {
            Json::Value error(Json::objectValue);
            error["code"] = 5003u;
            message.setError(error);
        }
        std::string thrown;
        try {
            if (row.direction == IN)
                protocol.getState()->handleIncomingMessage(message);
            else
                protocol.getState()->handleOutgoingMessage(message);
        } catch (const Exception& e) {
            thrown = e.getMessage();
        }
        const auto written = packetTexts(end->written());
        if (row.expect.rfind("throw:", 0) == 0) {
            EXPECT_EQ(thrown, row.expect.substr(6));
            EXPECT_EQ(stateName(protocol), row.from);
            EXPECT_TRUE(written.empty());
        } else if (row.expect == "fail") {
            EXPECT_EQ(thrown, "");
            EXPECT_EQ(stateName(protocol), row.from);
            ASSERT_EQ(written.size(), 1u);
            EXPECT_EQ(written[0], FAILED_NOTIFICATION);
            EXPECT_EQ(end->disconnectCalls(), 1);
        } else {
            EXPECT_EQ(thrown, "");
            EXPECT_EQ(stateName(protocol), row.expect);
            // Incoming messages go on to the modules, whose reactions are theirs to test.
            if (row.direction == OUT) {
                EXPECT_EQ(written.size(), 1u);
                EXPECT_EQ(end->disconnectCalls(), 0);
            }
        }
    }
}

TEST(ConnectionStates, EventsOutsideTheirStatesThrow)
{
    FakePlatform platform;
    Protocol protocol(&platform, true);
    const std::pair<std::string, std::function<void(State*)>> rows[] = {
        {"Resume Session received in wrong state: CONNECTED", [&](State*) {
             protocol.setState(new Connected(&protocol));
             protocol.getState()->handleResumeSession();
         }},
        {"Resume Session Timeout received in state: IDLE", [&](State*) {
             protocol.setState(new Idle(&protocol));
             protocol.getState()->handleResumeSessionTimeout();
         }},
        {"Invalid state: RESUME_SESSION to get channel disconnect", [&](State*) {
             protocol.setState(new ResumeSession(&protocol));
             protocol.getState()->handleChannelDisconnected();
         }},
        {"Received channel disconnected event in state: COMPLETED", [&](State*) {
             protocol.setState(new Completed(&protocol));
             protocol.getState()->handleChannelDisconnected();
         }},
        {"Received Channel established in state: CHANNEL_ESTABLISHED", [&](State*) {
             protocol.setState(new ChannelEstablished(&protocol));
             protocol.getState()->handleChannelEstablished();
         }},
    };
    for (const auto& row : rows) {
        try {
            row.second(nullptr);
            ADD_FAILURE() << "no exception for " << row.first;
        } catch (const Exception& e) {
            EXPECT_EQ(e.getMessage(), row.first);
        }
    }
    Idle unnamed(&protocol);
    EXPECT_STREQ(unnamed.getName(), "IDLE");
}
