#pragma once

#include "cryptutils/ClientAuthenticationBoxBase.h"
#include "cryptutils/CryptoProviderListener.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cryptutils {

class Base64;
class CryptoProvider;
class Random;

// Box type "pa": both sides prove the room passcode with K1 = SHA-256(passcode) and confirm the
// exchanged messages with K2 = SHA-256(K1). Runs on one thread; provider results may arrive
// inside a request or later on the same thread.
class ClientPinAuthenticationBox : public ClientAuthenticationBoxBase, public CryptoProviderListener {
public:
    enum State {
        Idle = 0,
        ChallengeChecked = 1,
        PerformSent = 2,
        ResponseChecked = 3,
        VerifySent = 4,
        VerifyReplyReceived = 5,
        Done = 6,
        Failed = 7,
    };

    ClientPinAuthenticationBox(CryptoProvider* provider, std::unique_ptr<Random> random);
    ~ClientPinAuthenticationBox() override;

    void sendAuthenticationPerform() override;
    void sendAuthenticationVerify() override;
    void handleAuthenticationNegotiationReply(
        const ServerAuthenticationBox::AuthenticationNegotiation& reply) override;
    void handleAuthenticationPerformReply(const ServerAuthenticationBox::AuthenticationPerform& reply) override;
    void handleAuthenticationVerifyReply(const std::string& serverAuthVerify) override;

    void onEcdsaSignResult(CallbackStates state, std::string result) override;
    void onHmacSignResult(CallbackStates state, std::string result) override;
    void onVerifySessionKeyResult(CallbackStates state, std::string result) override;

private:
    void requestHmac(const std::string& key, const std::vector<uint8_t>& data, CallbackStates state);

    CryptoProvider* m_provider;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<Base64> m_codec;
    int m_state = Idle;
    std::vector<uint8_t> m_clientChallenge;
    std::vector<uint8_t> m_serverChallenge;
    std::string m_k1;
    AuthenticationPerform m_perform;
    std::string m_expectedPerformReplyAuth;
    std::string m_k2;
    std::string m_expectedVerifyReply;
};

} // namespace cryptutils
