#pragma once

#include "cryptutils/ClientAuthenticationBox.h"

namespace cryptutils {

// Holds the six callbacks; an empty function given to a register operation restores the default
// (empty PIN, callbacks that do nothing).
class ClientAuthenticationBoxBase : public ClientAuthenticationBox {
public:
    ClientAuthenticationBoxBase();

    void registerOnPinRequest(std::function<std::string()> callback) override;
    void registerOnSendAuthenticationVerify(std::function<void(const std::string&)> callback) override;
    void registerOnSendAuthenticationPerform(
        std::function<void(const AuthenticationPerform&)> callback) override;
    void registerOnVerifyChallenge(std::function<void(bool)> callback) override;
    void registerOnVerifyResponse(std::function<void(bool)> callback) override;
    void registerOnVerifyDone(std::function<void(bool)> callback) override;

protected:
    std::function<std::string()> m_onPinRequest;
    std::function<void(const std::string&)> m_onSendVerify;
    std::function<void(const AuthenticationPerform&)> m_onSendPerform;
    std::function<void(bool)> m_onVerifyChallenge;
    std::function<void(bool)> m_onVerifyResponse;
    std::function<void(bool)> m_onVerifyDone;
};

} // namespace cryptutils
