/*
 * Gives the engine tests a listener for each end of an authentication exchange, so that module
 * events and box callbacks meet in one object. A test fills in the passcode and a factory for the
 * box, sets the module pointer, and later reads the recorded outcome. Both ends keep the box as a
 * member because its answer may arrive long after the event that asked for it has returned.
 */
#pragma once

// The two applications around the engine's authentication module: the client drives a client box
// the way the sharing session does, the server answers with a server box.

#include "cryptutils/ClientAuthenticationBox.h"
#include "cryptutils/ServerAuthenticationBox.h"

#include <unifiedprotocol/AuthenticationModule.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct ClientAuthApp : unifiedprotocol::AuthenticationModule::AuthenticationModuleEventListener {
    using AM = unifiedprotocol::AuthenticationModule;

    unifiedprotocol::AuthenticationModule* module = nullptr;
    // The factory may return null: the tests build a box for the one type they support and return
    // null for the rest.
    std::function<std::unique_ptr<cryptutils::ClientAuthenticationBox>(int boxType)> makeBox;
    std::string passcode;
    std::unique_ptr<cryptutils::ClientAuthenticationBox> box;
    // Empty means no verdict yet, which differs from false: a server proof the client rejects
    // gives false, while a passcode the fake Base Unit refuses leaves this empty.
    std::optional<bool> done;
    std::vector<unifiedprotocol::ProtocolError> failures;

    void start(const std::vector<unifiedprotocol::AuthenticationType>& offered);

    void authenticationNegotiateReplyEvent(const unifiedprotocol::AuthNegotiateReplyParam& reply, int) override;
    void authenticationPerformReplyEvent(const unifiedprotocol::AuthPerformReplyParam& reply, int) override;
    void authenticationVerifyReplyEvent(const unifiedprotocol::AuthVerifyReplyParam& reply, int) override;
    void authenticationNegotiateRequestEvent(std::shared_ptr<AM::IncomingAuthNegotiateRequest>) override {}
    void authenticationPerformRequestEvent(std::shared_ptr<AM::IncomingAuthPerformRequest>) override {}
    void authenticationVerifyRequestEvent(std::shared_ptr<AM::IncomingAuthVerifyRequest>) override {}
    // Leaves done untouched, so code waiting for the end has to watch both members.
    void authenticationFailedEvent(const unifiedprotocol::ProtocolError& error) override { failures.push_back(error); }
    // The pointer is not owned, so it has to be dropped once the module goes away.
    void moduleRemoved() override { module = nullptr; }

private:
    void fail();
};

struct ServerAuthApp : unifiedprotocol::AuthenticationModule::AuthenticationModuleEventListener {
    using AM = unifiedprotocol::AuthenticationModule;

    unifiedprotocol::AuthenticationModule* module = nullptr;
    int boxType = 0; // unifiedprotocol::AuthenticationType
    std::function<std::unique_ptr<cryptutils::ServerAuthenticationBox>()> makeBox;
    std::string passcode;
    std::unique_ptr<cryptutils::ServerAuthenticationBox> box;
    std::optional<bool> challengeVerdict;
    std::optional<bool> done;
    std::vector<unifiedprotocol::ProtocolError> failures;

    void authenticationNegotiateReplyEvent(const unifiedprotocol::AuthNegotiateReplyParam&, int) override {}
    void authenticationPerformReplyEvent(const unifiedprotocol::AuthPerformReplyParam&, int) override {}
    void authenticationVerifyReplyEvent(const unifiedprotocol::AuthVerifyReplyParam&, int) override {}
    void authenticationNegotiateRequestEvent(std::shared_ptr<AM::IncomingAuthNegotiateRequest> request) override;
    void authenticationPerformRequestEvent(std::shared_ptr<AM::IncomingAuthPerformRequest> request) override;
    void authenticationVerifyRequestEvent(std::shared_ptr<AM::IncomingAuthVerifyRequest> request) override;
    void authenticationFailedEvent(const unifiedprotocol::ProtocolError& error) override { failures.push_back(error); }
    void moduleRemoved() override { module = nullptr; }

private:
    // Shared ownership keeps a request alive after its event returns, so it can still be answered
    // when the box's result comes later.
    std::shared_ptr<AM::IncomingAuthNegotiateRequest> m_negotiation;
    std::shared_ptr<AM::IncomingAuthPerformRequest> m_perform;
    std::shared_ptr<AM::IncomingAuthVerifyRequest> m_verify;
};
