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
class Verifier;

// Box type "dca": the Button signs the challenges with its device key and authenticates the
// messages with the HMAC key it shares with the Base Units; the server's certificate must chain
// to the provider's root certificate. With withPin the negotiation is proven with
// SHA-256(PIN || shared key) instead of the Button's key.
class ClientDeviceCertificatePinAuthenticationBox : public ClientAuthenticationBoxBase,
                                                    public CryptoProviderListener {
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

    ClientDeviceCertificatePinAuthenticationBox(CryptoProvider* provider, std::unique_ptr<Random> random,
                                                bool withPin);
    ~ClientDeviceCertificatePinAuthenticationBox() override;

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
    void fail(const std::function<void(bool)>& verdict);
    void checkPerformReply(const std::string& result);

    CryptoProvider* m_provider;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<Base64> m_codec;
    std::unique_ptr<Verifier> m_verifier;
    int m_state = Idle;
    std::vector<uint8_t> m_clientChallenge;
    std::vector<uint8_t> m_serverChallenge;
    AuthenticationPerform m_perform;
    std::string m_expectedPerformReplyAuth;
    std::string m_serverCertificate;
    std::string m_serverSignature;
    std::string m_expectedVerifyReply;
    std::string m_sessionKey;
    std::string m_negotiationAuth;
    bool m_withPin;
};

} // namespace cryptutils
