#include "cryptutils/ClientAuthenticationBoxBase.h"

namespace cryptutils {

namespace {
template <typename F>
void store(F& slot, F callback, F fallback)
{
    slot = callback ? std::move(callback) : std::move(fallback);
}
} // namespace

ClientAuthenticationBoxBase::ClientAuthenticationBoxBase()
{
    registerOnPinRequest(nullptr);
    registerOnSendAuthenticationVerify(nullptr);
    registerOnSendAuthenticationPerform(nullptr);
    registerOnVerifyChallenge(nullptr);
    registerOnVerifyResponse(nullptr);
    registerOnVerifyDone(nullptr);
}

void ClientAuthenticationBoxBase::registerOnPinRequest(std::function<std::string()> callback)
{
    store(m_onPinRequest, std::move(callback), std::function<std::string()>([] { return std::string(); }));
}

void ClientAuthenticationBoxBase::registerOnSendAuthenticationVerify(
    std::function<void(const std::string&)> callback)
{
    store(m_onSendVerify, std::move(callback), std::function<void(const std::string&)>([](const std::string&) {}));
}

void ClientAuthenticationBoxBase::registerOnSendAuthenticationPerform(
    std::function<void(const AuthenticationPerform&)> callback)
{
    store(m_onSendPerform, std::move(callback),
          std::function<void(const AuthenticationPerform&)>([](const AuthenticationPerform&) {}));
}

void ClientAuthenticationBoxBase::registerOnVerifyChallenge(std::function<void(bool)> callback)
{
    store(m_onVerifyChallenge, std::move(callback), std::function<void(bool)>([](bool) {}));
}

void ClientAuthenticationBoxBase::registerOnVerifyResponse(std::function<void(bool)> callback)
{
    store(m_onVerifyResponse, std::move(callback), std::function<void(bool)>([](bool) {}));
}

void ClientAuthenticationBoxBase::registerOnVerifyDone(std::function<void(bool)> callback)
{
    store(m_onVerifyDone, std::move(callback), std::function<void(bool)>([](bool) {}));
}

} // namespace cryptutils
