#pragma once

// Recording listeners and small helpers shared by the engine tests.

#include <unifiedprotocol/AuthenticationModule.h>
#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol/State.h>

#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

struct RecordingProtocolListener : unifiedprotocol::Protocol::ProtocolEventListener {
    using Request = std::shared_ptr<unifiedprotocol::Protocol::IncomingConnectRequest>;
    int opened = 0;
    int closed = 0;
    int resumeStarted = 0;
    int resumeClosed = 0;
    int peerDisconnected = 0;
    int baseAdded = 0;
    std::vector<unifiedprotocol::ConnectReplyParams> replies;
    std::vector<Request> connectRequests;
    std::function<void()> onOpened;
    std::function<void(const unifiedprotocol::ConnectReplyParams&)> onReply;
    std::function<void(Request)> onConnectRequest;

    void channelOpenedEvent() override
    {
        ++opened;
        if (onOpened)
            onOpened();
    }
    void channelClosedEvent() override { ++closed; }
    void connectRequestEvent(Request request) override
    {
        connectRequests.push_back(request);
        if (onConnectRequest)
            onConnectRequest(request);
    }
    std::vector<Request> resumeRequests;
    std::vector<Request> mediaRequests;
    std::vector<unifiedprotocol::ConnectParams> mediaConnected;
    std::vector<unifiedprotocol::PacketChannel*> handedOver;
    void resumeSessionRequestEvent(Request request, unifiedprotocol::PacketChannel* channel) override
    {
        resumeRequests.push_back(request);
        handedOver.push_back(channel);
    }
    void resumeSessionStartedEvent(unifiedprotocol::PacketChannel*) override { ++resumeStarted; }
    void resumeSessionClosedEvent() override { ++resumeClosed; }
    void connectReplyEvent(const unifiedprotocol::ConnectReplyParams& reply, int) override
    {
        replies.push_back(reply);
        if (onReply)
            onReply(reply);
    }
    std::function<void(unifiedprotocol::BaseModule*)> onBaseAdded;
    void baseModuleAddedEvent(unifiedprotocol::BaseModule* module) override
    {
        ++baseAdded;
        if (onBaseAdded)
            onBaseAdded(module);
    }
    void disconnectedEvent() override { ++peerDisconnected; }
    void mediaChannelRequestEvent(Request request, unifiedprotocol::PacketChannel* channel) override
    {
        mediaRequests.push_back(request);
        handedOver.push_back(channel);
    }
    void mediaChannelConnectedEvent(const unifiedprotocol::ConnectParams& params,
                                    unifiedprotocol::PacketChannel* channel) override
    {
        mediaConnected.push_back(params);
        handedOver.push_back(channel);
    }
    std::vector<std::string> unusable;
    void unusableMessageEvent(const std::string& reason) override { unusable.push_back(reason); }
};

struct RecordingAuthListener : unifiedprotocol::AuthenticationModule::AuthenticationModuleEventListener {
    using AM = unifiedprotocol::AuthenticationModule;
    std::vector<unifiedprotocol::AuthNegotiateReplyParam> negotiateReplies;
    std::vector<unifiedprotocol::AuthPerformReplyParam> performReplies;
    std::vector<unifiedprotocol::AuthVerifyReplyParam> verifyReplies;
    std::vector<unifiedprotocol::ProtocolError> failures;
    int removed = 0;
    std::function<void(const unifiedprotocol::AuthNegotiateReplyParam&)> onNegotiateReply;
    std::function<void(const unifiedprotocol::AuthPerformReplyParam&)> onPerformReply;
    std::function<void(const unifiedprotocol::AuthVerifyReplyParam&)> onVerifyReply;
    std::function<void(std::shared_ptr<AM::IncomingAuthNegotiateRequest>)> onNegotiateRequest;
    std::function<void(std::shared_ptr<AM::IncomingAuthPerformRequest>)> onPerformRequest;
    std::function<void(std::shared_ptr<AM::IncomingAuthVerifyRequest>)> onVerifyRequest;

    void authenticationNegotiateReplyEvent(const unifiedprotocol::AuthNegotiateReplyParam& reply, int) override
    {
        negotiateReplies.push_back(reply);
        if (onNegotiateReply)
            onNegotiateReply(reply);
    }
    void authenticationPerformReplyEvent(const unifiedprotocol::AuthPerformReplyParam& reply, int) override
    {
        performReplies.push_back(reply);
        if (onPerformReply)
            onPerformReply(reply);
    }
    void authenticationVerifyReplyEvent(const unifiedprotocol::AuthVerifyReplyParam& reply, int) override
    {
        verifyReplies.push_back(reply);
        if (onVerifyReply)
            onVerifyReply(reply);
    }
    void authenticationNegotiateRequestEvent(std::shared_ptr<AM::IncomingAuthNegotiateRequest> request) override
    {
        if (onNegotiateRequest)
            onNegotiateRequest(request);
    }
    void authenticationPerformRequestEvent(std::shared_ptr<AM::IncomingAuthPerformRequest> request) override
    {
        if (onPerformRequest)
            onPerformRequest(request);
    }
    void authenticationVerifyRequestEvent(std::shared_ptr<AM::IncomingAuthVerifyRequest> request) override
    {
        if (onVerifyRequest)
            onVerifyRequest(request);
    }
    void authenticationFailedEvent(const unifiedprotocol::ProtocolError& error) override { failures.push_back(error); }
    void moduleRemoved() override { ++removed; }
};

// Splits a byte stream into the JSON texts of its packets (empty text for a keep-alive).
inline std::vector<std::string> packetTexts(const std::string& bytes)
{
    std::vector<std::string> texts;
    size_t at = 0;
    auto be32 = [&](size_t offset) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
        return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
    };
    while (at + 16 <= bytes.size()) {
        const uint32_t j = be32(at + 2);
        const uint32_t b = be32(at + 6);
        if (at + 16 + j + b > bytes.size())
            break;
        texts.push_back(bytes.substr(at + 16, j));
        at += 16 + j + b;
    }
    return texts;
}

inline std::string framed(const std::string& json)
{
    std::string h(16, '\0');
    h[1] = 1;
    const uint32_t j = static_cast<uint32_t>(json.size());
    for (int i = 0; i < 4; ++i)
        h[2 + i] = static_cast<char>((j >> (24 - 8 * i)) & 0xff);
    return h + json;
}

inline std::string stateName(const unifiedprotocol::Protocol& protocol)
{
    return protocol.getState() ? protocol.getState()->getName() : "NULL";
}
