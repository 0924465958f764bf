#pragma once

// Recording listeners for the base module and the extension modules, and a client and a server engine
// joined by an in-memory channel pair that authenticate ("null") and connect on the manual clock.

#include "EngineHarness.h"

#include <hostflowmodule/HostFlowModuleClient.h>
#include <lumaportalmodule/LumaportalClientEventListener.h>
#include <lumaportalmodule/LumaportalParams.h>
#include <unifiedprotocol/BaseModule.h>
#include <unifiedprotocol/DefaultPacketChannel.h>
#include <unifiedprotocol/States.h>
#include <unifiedprotocol_testsupport/FakePlatform.h>
#include <unifiedprotocol_testsupport/InMemoryChannel.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

struct RecordingBaseListener : unifiedprotocol::BaseModule::BaseModuleEventListener {
    using BM = unifiedprotocol::BaseModule;
    struct Configured {
        std::vector<unifiedprotocol::OptionalModulesConfigParam> modules;
        unifiedprotocol::SupportedRoleTypes role;
    };
    struct Closed {
        unifiedprotocol::ClosedModulesParams modules;
        bool notAllDeleted;
    };
    std::vector<std::shared_ptr<BM::IncomingShowMessage>> showRequests;
    std::vector<std::pair<unifiedprotocol::ProtocolError, int>> showReplies;
    std::vector<unifiedprotocol::Capability> caps;
    std::vector<std::shared_ptr<BM::IncomingSetupModules>> setupRequests;
    std::vector<std::pair<unifiedprotocol::ProtocolError, int>> setupReplies;
    std::vector<Configured> configured;
    std::vector<Closed> closed;
    int removed = 0;
    std::function<void(std::shared_ptr<BM::IncomingSetupModules>)> onSetupRequest;
    std::function<void(std::shared_ptr<BM::IncomingShowMessage>)> onShowRequest;
    std::function<void(const unifiedprotocol::Capability&)> onCaps;
    std::function<void(const Configured&)> onConfigured;

    void showMessageRequestEvent(std::shared_ptr<BM::IncomingShowMessage> request) override
    {
        showRequests.push_back(request);
        if (onShowRequest)
            onShowRequest(request);
    }
    void showMessageReplyEvent(unifiedprotocol::ProtocolError error, int context) override
    {
        showReplies.emplace_back(error, context);
    }
    void capsNotificationEvent(const unifiedprotocol::Capability& peer) override
    {
        caps.push_back(peer);
        if (onCaps)
            onCaps(peer);
    }
    void setupModulesRequestEvent(std::shared_ptr<BM::IncomingSetupModules> request) override
    {
        setupRequests.push_back(request);
        if (onSetupRequest)
            onSetupRequest(request);
    }
    void setupModulesReplyEvent(unifiedprotocol::ProtocolError error, int context) override
    {
        setupReplies.emplace_back(error, context);
    }
    void modulesConfiguredEvent(std::vector<unifiedprotocol::OptionalModulesConfigParam> modules,
                                const unifiedprotocol::SupportedRoleTypes& role) override
    {
        configured.push_back(Configured{std::move(modules), role});
        if (onConfigured)
            onConfigured(configured.back());
    }
    void closedModulesNotificationEvent(const unifiedprotocol::ClosedModulesParams& modules,
                                        bool notAllDeleted) override
    {
        closed.push_back(Closed{modules, notAllDeleted});
    }
    void moduleRemoved() override { ++removed; }
};

struct RecordingLumaportalListener : LumaportalClientEventListener {
    std::vector<BaseUnitNotificationParams> notifications;
    void baseUnitNotificationEvent(const BaseUnitNotificationParams& params) override
    {
        notifications.push_back(params);
    }
};

struct RecordingHostFlowListener : hostflow::HostFlowModuleClient::EventListener {
    std::vector<int32_t> replies;
    std::vector<bool> claimed;
    int lost = 0;
    int removed = 0;
    void moduleRemoved() override { ++removed; }
    void onClaimHostRoleReply(int32_t result) override { replies.push_back(result); }
    void onHostRoleHasBeenClaimed(bool allowedTakeOver) override { claimed.push_back(allowedTakeOver); }
    void onHostRoleClaimLost() override { ++lost; }
};

// An extension module of the answering side that records what reaches it.
class RecordingExtension : public unifiedprotocol::ExtensionModule {
public:
    RecordingExtension(unifiedprotocol::Platform* platform, unifiedprotocol::Protocol* protocol,
                       unifiedprotocol::Version version)
        : ExtensionModule(platform, protocol, version)
    {
    }
    std::vector<unifiedprotocol::JsonRpcMessage> messages;
    void handleResponse(const std::string&, const unifiedprotocol::JsonRpcMessage&, unifiedprotocol::UserData) override {}
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message, const std::vector<char>&) override
    {
        messages.push_back(message);
    }
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message) override { handleMessage(message, {}); }
};

// Client and server engines over one in-memory pair, one platform each; the pair's deliveries are
// scheduled on the client's platform. Members are declared so that listeners outlive the engines.
struct PairedEngines : ::testing::Test {
    unifiedprotocol_testsupport::FakePlatform clientPlatform;
    unifiedprotocol_testsupport::FakePlatform serverPlatform;
    unifiedprotocol_testsupport::InMemoryChannelPair pair{&clientPlatform};
    unifiedprotocol_testsupport::InMemoryChannel* clientEnd = pair.takeClientEnd();
    unifiedprotocol_testsupport::InMemoryChannel* serverEnd = pair.takeServerEnd();
    unifiedprotocol::DefaultPacketChannel clientChannel{&clientPlatform, clientEnd};
    unifiedprotocol::DefaultPacketChannel serverChannel{&serverPlatform, serverEnd};
    RecordingProtocolListener clientListener;
    RecordingProtocolListener serverListener;
    RecordingAuthListener clientAuth;
    RecordingAuthListener serverAuth;
    RecordingBaseListener clientBase;
    RecordingBaseListener serverBase;
    unifiedprotocol::Protocol client{&clientPlatform, true};
    unifiedprotocol::Protocol server{&serverPlatform, false};

    void SetUp() override
    {
        clientPlatform.advance(1000);
        serverPlatform.advance(1000);
        unifiedprotocol::ProtocolConfig config;
        for (uint16_t minor = 0; minor <= 12; ++minor)
            config.versions.insert(unifiedprotocol::Version(1, minor));
        client.configure(config);
        server.configure(config);
        client.setProtocolEventListener(&clientListener);
        server.setProtocolEventListener(&serverListener);
        client.setPacketChannel(&clientChannel);
        server.setPacketChannel(&serverChannel);
        answerNullAuthentication(client, clientAuth, serverAuth);
        serverListener.onConnectRequest = [](RecordingProtocolListener::Request request) { request->accept(); };
    }

    // The server side answers "null" authentication; the client side verifies and connects.
    static void answerNullAuthentication(unifiedprotocol::Protocol& asking, RecordingAuthListener& askingAuth,
                                         RecordingAuthListener& answeringAuth)
    {
        using AM = unifiedprotocol::AuthenticationModule;
        answeringAuth.onNegotiateRequest = [](std::shared_ptr<AM::IncomingAuthNegotiateRequest> request) {
            unifiedprotocol::AuthNegotiateReplyParam reply;
            reply.boxType = unifiedprotocol::AT_NULL;
            request->sendReply(reply);
        };
        answeringAuth.onVerifyRequest = [](std::shared_ptr<AM::IncomingAuthVerifyRequest> request) {
            request->sendReply(unifiedprotocol::AuthVerifyReplyParam());
        };
        askingAuth.onNegotiateReply = [&asking](const unifiedprotocol::AuthNegotiateReplyParam&) {
            asking.getAuthenticationModule()->authenticationVerify(unifiedprotocol::AuthVerifyRequestParam());
        };
        askingAuth.onVerifyReply = [&asking](const unifiedprotocol::AuthVerifyReplyParam&) { asking.connect(); };
    }

    void pump(int rounds = 20)
    {
        for (int i = 0; i < rounds; ++i) {
            clientPlatform.advance(1);
            serverPlatform.advance(1);
        }
    }

    // Both engines CONNECTED with their base modules listened to.
    void establish()
    {
        pump();
        client.getAuthenticationModule()->setEventListener(&clientAuth);
        server.getAuthenticationModule()->setEventListener(&serverAuth);
        client.getAuthenticationModule()->authenticationNegotiate({unifiedprotocol::AT_NULL});
        pump();
        ASSERT_EQ(stateName(client), "CONNECTED");
        ASSERT_EQ(stateName(server), "CONNECTED");
        ASSERT_NE(client.getBaseModule(), nullptr);
        ASSERT_NE(server.getBaseModule(), nullptr);
        client.getBaseModule()->setEventListener(&clientBase);
        server.getBaseModule()->setEventListener(&serverBase);
    }

    // JSON texts the client (or the server) wrote, keep-alives left out.
    std::vector<std::string> clientWrote(const std::string& fragment = std::string()) const
    {
        return filtered(clientEnd->written(), fragment);
    }
    std::vector<std::string> serverWrote(const std::string& fragment = std::string()) const
    {
        return filtered(serverEnd->written(), fragment);
    }
    static std::vector<std::string> filtered(const std::string& bytes, const std::string& fragment)
    {
        std::vector<std::string> out;
        for (const auto& text : packetTexts(bytes))
            if (!text.empty() && text.find(fragment) != std::string::npos)
                out.push_back(text);
        return out;
    }
};

// A connected client engine whose peer is scripted: bytes are injected, what we wrote is read back.
struct ScriptedClient : ::testing::Test {
    unifiedprotocol_testsupport::FakePlatform platform;
    unifiedprotocol_testsupport::InMemoryChannelPair pair{&platform};
    std::unique_ptr<unifiedprotocol_testsupport::InMemoryChannel> far{pair.takeServerEnd()};
    unifiedprotocol_testsupport::InMemoryChannel* end = pair.takeClientEnd();
    unifiedprotocol::DefaultPacketChannel channel{&platform, end};
    RecordingProtocolListener listener;
    RecordingAuthListener auth;
    RecordingBaseListener base;
    unifiedprotocol::Protocol protocol{&platform, true};
    size_t readUpTo = 0;

    void SetUp() override
    {
        platform.advance(1000);
        unifiedprotocol::ProtocolConfig config;
        for (uint16_t minor = 0; minor <= 12; ++minor)
            config.versions.insert(unifiedprotocol::Version(1, minor));
        protocol.configure(config);
        protocol.setProtocolEventListener(&listener);
        protocol.setPacketChannel(&channel);
        protocol.getAuthenticationModule()->setEventListener(&auth);
        platform.runDue();
    }

    void connect(const std::string& version = "1.12")
    {
        protocol.getAuthenticationModule()->authenticationNegotiate({unifiedprotocol::AT_NULL});
        inject(R"({"jsonrpc":"2.0","id":1,"result":{"boxType":"null"}})");
        protocol.getAuthenticationModule()->authenticationVerify(unifiedprotocol::AuthVerifyRequestParam());
        inject(R"({"jsonrpc":"2.0","id":2,"result":{"type":"DONE"}})");
        protocol.connect();
        inject(R"({"jsonrpc":"2.0","id":3,"result":{"sessionID":"S1","supportedProtocols":[")" + version + R"("]}})");
        ASSERT_EQ(stateName(protocol), "CONNECTED");
        ASSERT_NE(protocol.getBaseModule(), nullptr);
        module().setEventListener(&base);
        sent();
    }

    unifiedprotocol::BaseModule& module() { return *protocol.getBaseModule(); }

    void inject(const std::string& json)
    {
        end->inject(framed(json));
        platform.runDue();
    }

    std::vector<std::string> sent()
    {
        std::vector<std::string> fresh;
        const auto all = packetTexts(end->written());
        for (size_t i = readUpTo; i < all.size(); ++i)
            if (!all[i].empty())
                fresh.push_back(all[i]);
        readUpTo = all.size();
        return fresh;
    }

    // Our capabilities, announced through the module (the local capability changes only by a send).
    void announce(const unifiedprotocol::Capability& capability)
    {
        module().setCapability(capability);
        sent();
    }
};
