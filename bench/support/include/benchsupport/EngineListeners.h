/*
 * Each handler answers an event with the next step, so the exchange drives itself once a
 * negotiation request has been sent. The asking side's AuthListener moves from negotiate reply to
 * verify and from verify reply to connect, while the answering side's replies to both requests.
 * ProtocolListener then accepts the connect request and passes channel and base module events on
 * to the bench's callbacks.
 */
#pragma once

// Minimal listeners that take two engines through a null-box authentication and connect.
#include <unifiedprotocol/AuthenticationModule.h>
#include <unifiedprotocol/BaseModule.h>
#include <unifiedprotocol/Protocol.h>

#include <functional>
#include <memory>

namespace benchsupport {

using namespace unifiedprotocol;

struct ProtocolListener : Protocol::ProtocolEventListener {
    // Both callbacks may stay unset: they are tested before use, because calling an empty
    // std::function throws.
    std::function<void()> onOpened;
    std::function<void(BaseModule*)> onBase;
    void channelOpenedEvent() override
    {
        if (onOpened)
            onOpened();
    }
    void channelClosedEvent() override {}
    void connectRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest> request) override { request->accept(); }
    void resumeSessionRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest>, PacketChannel*) override {}
    void resumeSessionStartedEvent(PacketChannel*) override {}
    void resumeSessionClosedEvent() override {}
    void connectReplyEvent(const ConnectReplyParams&, int) override {}
    void baseModuleAddedEvent(BaseModule* module) override
    {
        if (onBase)
            onBase(module);
    }
    void disconnectedEvent() override {}
    void mediaChannelRequestEvent(std::shared_ptr<Protocol::IncomingConnectRequest>, PacketChannel*) override {}
    void mediaChannelConnectedEvent(const ConnectParams&, PacketChannel*) override {}
};

struct AuthListener : AuthenticationModule::AuthenticationModuleEventListener {
    // Not owned; both must be set before replies arrive, since the reply handlers dereference them
    // unchecked.
    AuthenticationModule* module = nullptr;
    Protocol* protocol = nullptr;
    void authenticationNegotiateRequestEvent(std::shared_ptr<AuthenticationModule::IncomingAuthNegotiateRequest> r) override
    {
        AuthNegotiateReplyParam reply;
        reply.boxType = AT_NULL;
        r->sendReply(reply);
    }
    void authenticationPerformRequestEvent(std::shared_ptr<AuthenticationModule::IncomingAuthPerformRequest>) override {}
    void authenticationVerifyRequestEvent(std::shared_ptr<AuthenticationModule::IncomingAuthVerifyRequest> r) override
    {
        r->sendReply(AuthVerifyReplyParam());
    }
    void authenticationNegotiateReplyEvent(const AuthNegotiateReplyParam&, int) override
    {
        // Verification follows negotiation directly, with no perform request in between, so the
        // perform handlers can stay empty.
        module->authenticationVerify(AuthVerifyRequestParam(), 0);
    }
    void authenticationPerformReplyEvent(const AuthPerformReplyParam&, int) override {}
    // Connecting waits for this reply, which keeps the connect request behind the authentication
    // exchange.
    void authenticationVerifyReplyEvent(const AuthVerifyReplyParam&, int) override { protocol->connect(); }
    void authenticationFailedEvent(const ProtocolError&) override {}
    void moduleRemoved() override {}
};

} // namespace benchsupport
