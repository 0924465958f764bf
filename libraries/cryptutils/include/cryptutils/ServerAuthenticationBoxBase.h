#pragma once

#include "cryptutils/ServerAuthenticationBox.h"

namespace cryptutils {

// Holds the six callbacks; an empty function given to a register operation restores the default
// (empty PIN, callbacks that do nothing).
class ServerAuthenticationBoxBase : public ServerAuthenticationBox {
public:
    ServerAuthenticationBoxBase();

    void registerOnPinRequest(std::function<std::string()> callback) override;
    void registerOnSendAuthenticationNegotiationReply(
        std::function<void(const AuthenticationNegotiation&)> callback) override;
    void registerOnSendAuthenticationPerformReply(
        std::function<void(const AuthenticationPerform&)> callback) override;
    void registerOnSendAuthenticationVerifyReply(std::function<void(const std::string&)> callback) override;
    void registerOnVerifyChallenge(std::function<void(bool)> callback) override;
    void registerOnVerifyDone(std::function<void(bool)> callback) override;

protected:
    std::function<std::string()> m_onPinRequest;
    std::function<void(const AuthenticationNegotiation&)> m_onSendNegotiationReply;
    std::function<void(const AuthenticationPerform&)> m_onSendPerformReply;
    std::function<void(const std::string&)> m_onSendVerifyReply;
    std::function<void(bool)> m_onVerifyChallenge;
    std::function<void(bool)> m_onVerifyDone;
};

} // namespace cryptutils
