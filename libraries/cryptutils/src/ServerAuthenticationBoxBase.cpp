/*
 * Keeps the callbacks through which a server box asks for the PIN and reports its replies and
 * verdicts. Each slot is filled with a harmless default at construction, so derived boxes can call
 * it without testing it.
 */
#include "cryptutils/ServerAuthenticationBoxBase.h"

namespace cryptutils {

namespace {
// Both arguments share the type F, which is why the callers wrap their lambdas in std::function: a
// bare lambda would deduce a second type and not compile.
template <typename F>
void store(F& slot, F callback, F fallback)
{
    slot = callback ? std::move(callback) : std::move(fallback);
}
} // namespace

ServerAuthenticationBoxBase::ServerAuthenticationBoxBase()
{
    // Passing nullptr selects the default. Without it, calling an empty std::function would throw
    // std::bad_function_call. The same call later removes a registered callback again.
    registerOnPinRequest(nullptr);
    registerOnSendAuthenticationNegotiationReply(nullptr);
    registerOnSendAuthenticationPerformReply(nullptr);
    registerOnSendAuthenticationVerifyReply(nullptr);
    registerOnVerifyChallenge(nullptr);
    registerOnVerifyDone(nullptr);
}

void ServerAuthenticationBoxBase::registerOnPinRequest(std::function<std::string()> callback)
{
    // Without a callback the PIN is the empty string, which a box cannot tell from an empty PIN
    // entered by a user.
    store(m_onPinRequest, std::move(callback), std::function<std::string()>([] { return std::string(); }));
}

void ServerAuthenticationBoxBase::registerOnSendAuthenticationNegotiationReply(
    std::function<void(const AuthenticationNegotiation&)> callback)
{
    store(m_onSendNegotiationReply, std::move(callback),
          std::function<void(const AuthenticationNegotiation&)>([](const AuthenticationNegotiation&) {}));
}

void ServerAuthenticationBoxBase::registerOnSendAuthenticationPerformReply(
    std::function<void(const AuthenticationPerform&)> callback)
{
    store(m_onSendPerformReply, std::move(callback),
          std::function<void(const AuthenticationPerform&)>([](const AuthenticationPerform&) {}));
}

void ServerAuthenticationBoxBase::registerOnSendAuthenticationVerifyReply(
    std::function<void(const std::string&)> callback)
{
    store(m_onSendVerifyReply, std::move(callback),
          std::function<void(const std::string&)>([](const std::string&) {}));
}

void ServerAuthenticationBoxBase::registerOnVerifyChallenge(std::function<void(bool)> callback)
{
    store(m_onVerifyChallenge, std::move(callback), std::function<void(bool)>([](bool) {}));
}

void ServerAuthenticationBoxBase::registerOnVerifyDone(std::function<void(bool)> callback)
{
    store(m_onVerifyDone, std::move(callback), std::function<void(bool)>([](bool) {}));
}

} // namespace cryptutils
