#pragma once

#include "cryptutils/ServerAuthenticationBox.h"

#include <functional>
#include <string>

namespace cryptutils {

// Computes the client's values of the authentication exchange (negotiation reply -> perform ->
// perform reply -> verify -> verify reply). Callbacks run synchronously inside the operation or
// provider result that triggers them.
class ClientAuthenticationBox {
public:
    struct AuthenticationPerform {
        std::string messageAuth;
        std::string clientCertificate;
        std::string clientSignature;
        std::string clientChallenge;
    };

    virtual ~ClientAuthenticationBox() = default;

    virtual void sendAuthenticationPerform() = 0;
    virtual void sendAuthenticationVerify() = 0;
    virtual void handleAuthenticationNegotiationReply(
        const ServerAuthenticationBox::AuthenticationNegotiation& reply) = 0;
    virtual void handleAuthenticationPerformReply(
        const ServerAuthenticationBox::AuthenticationPerform& reply) = 0;
    virtual void handleAuthenticationVerifyReply(const std::string& serverAuthVerify) = 0;

    virtual void registerOnPinRequest(std::function<std::string()> callback) = 0;
    virtual void registerOnSendAuthenticationVerify(std::function<void(const std::string&)> callback) = 0;
    virtual void registerOnSendAuthenticationPerform(
        std::function<void(const AuthenticationPerform&)> callback) = 0;
    // Verdict on the negotiation reply.
    virtual void registerOnVerifyChallenge(std::function<void(bool)> callback) = 0;
    // Verdict on the perform reply.
    virtual void registerOnVerifyResponse(std::function<void(bool)> callback) = 0;
    // Verdict on the verify reply.
    virtual void registerOnVerifyDone(std::function<void(bool)> callback) = 0;
};

} // namespace cryptutils
