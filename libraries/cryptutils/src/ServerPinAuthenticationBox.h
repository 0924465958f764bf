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

// Box type "pa" on the receiving side: the counterpart of ClientPinAuthenticationBox.
class ServerPinAuthenticationBox : public ServerAuthenticationBoxBase, public CryptoProviderListener {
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

    ServerPinAuthenticationBox(CryptoProvider* provider, std::unique_ptr<Random> random);
    ~ServerPinAuthenticationBox() override;

    void sendAuthenticationNegotiationReply() override;
    void sendAuthenticationPerformReply() override;
    void sendAuthenticationVerifyReply() override;
    void handleAuthenticationPerform(const AuthenticationPerformRequest& request) override;
    void handleAuthenticationVerify(const std::string& clientAuthVerify) override;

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
    std::string m_k2;
    std::string m_expectedVerify;
    std::string m_k1;
    std::string m_expectedPerformAuth;
};

} // namespace cryptutils
