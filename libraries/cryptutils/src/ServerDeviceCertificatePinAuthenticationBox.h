#pragma once

#include "cryptutils/CryptoProviderListener.h"
#include "cryptutils/ServerAuthenticationBoxBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace cryptutils {

class Base64;
class CryptoProvider;
class Random;
class Verifier;

// Box type "dca" on the receiving side: the counterpart of
// ClientDeviceCertificatePinAuthenticationBox.
class ServerDeviceCertificatePinAuthenticationBox : public ServerAuthenticationBoxBase,
                                                    public CryptoProviderListener {
public:
    enum State {
        Idle = 0,
        NegotiationReplied = 1,
        PerformChecked = 2,
        PerformReplied = 3,
        VerifyChecked = 4,
        VerifyReplying = 5,
        Done = 6,
        Failed = 7,
    };

    ServerDeviceCertificatePinAuthenticationBox(CryptoProvider* provider, std::unique_ptr<Random> random,
                                                bool withPin);
    ~ServerDeviceCertificatePinAuthenticationBox() override;

    void sendAuthenticationNegotiationReply() override;
    void sendAuthenticationPerformReply() override;
    void sendAuthenticationVerifyReply() override;
    void handleAuthenticationPerform(const AuthenticationPerformRequest& request) override;
    void handleAuthenticationVerify(const std::string& clientAuthVerify) override;

    void onEcdsaSignResult(CallbackStates state, std::string result) override;
    void onHmacSignResult(CallbackStates state, std::string result) override;
    void onVerifySessionKeyResult(CallbackStates state, std::string result) override;

private:
    void failChallenge();
    void checkPerform(const std::string& result);

    CryptoProvider* m_provider;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<Base64> m_codec;
    std::unique_ptr<Verifier> m_verifier;
    int m_state = Idle;
    std::vector<uint8_t> m_clientChallenge;
    std::vector<uint8_t> m_serverChallenge;
    AuthenticationNegotiation m_negotiation;
    AuthenticationPerform m_performReply;
    std::string m_clientAuth;
    std::string m_clientCertificate;
    std::string m_clientSignature;
    std::string m_sessionKey;
    std::string m_expectedVerify;
    bool m_withPin;
};

} // namespace cryptutils
