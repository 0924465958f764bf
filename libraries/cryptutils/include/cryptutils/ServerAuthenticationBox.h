#pragma once

#include <functional>
#include <string>

namespace cryptutils {

// Computes the receiving side's values of the authentication exchange. It sends nothing itself:
// the application calls the operations and receives replies and verdicts through the callbacks,
// which run synchronously inside the operation or provider result that triggers them.
class ServerAuthenticationBox {
public:
    struct AuthenticationNegotiation {
        std::string messageAuth;
        std::string serverChallenge;
    };
    struct AuthenticationPerformRequest {
        std::string messageAuth;
        std::string clientChallenge;
        std::string clientCertificate;
        std::string clientSignature;
    };
    struct AuthenticationPerform {
        std::string messageAuth;
        std::string serverCertificate;
        std::string serverSignature;
    };

    virtual ~ServerAuthenticationBox() = default;

    virtual void sendAuthenticationNegotiationReply() = 0;
    virtual void sendAuthenticationPerformReply() = 0;
    virtual void sendAuthenticationVerifyReply() = 0;
    virtual void handleAuthenticationPerform(const AuthenticationPerformRequest& request) = 0;
    virtual void handleAuthenticationVerify(const std::string& clientAuthVerify) = 0;

    virtual void registerOnPinRequest(std::function<std::string()> callback) = 0;
    virtual void registerOnSendAuthenticationNegotiationReply(
        std::function<void(const AuthenticationNegotiation&)> callback) = 0;
    virtual void registerOnSendAuthenticationPerformReply(
        std::function<void(const AuthenticationPerform&)> callback) = 0;
    virtual void registerOnSendAuthenticationVerifyReply(
        std::function<void(const std::string&)> callback) = 0;
    // Verdict on the client's perform request.
    virtual void registerOnVerifyChallenge(std::function<void(bool)> callback) = 0;
    // Verdict on the client's verify request.
    virtual void registerOnVerifyDone(std::function<void(bool)> callback) = 0;
};

} // namespace cryptutils
