#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace donglecontroller {

// The Button's crypto services as a session uses them: certificates, the session verification key
// and signatures, each answered later through its completion (on the Button link's thread).
// Sessions without a Button get a provider that never answers.
class CryptoProvider {
public:
    using CertificateCompletion = std::function<void(std::vector<uint8_t> certificate)>;
    // errorFlag 0: `result` holds the answer; any other value: the Button failed the request.
    using ResultCompletion = std::function<void(uint8_t errorFlag, std::string result)>;

    virtual ~CryptoProvider() = default;
    virtual void getCertificate(CertificateCompletion completion) = 0;
    // challenge, the MACs and signatures are secrets of the exchange: never logged.
    virtual void getSessionVerificationKey(const uint8_t* data, uint32_t length, ResultCompletion completion) = 0;
    virtual void signEcdsaData(const uint8_t* data, uint32_t length, ResultCompletion completion) = 0;
    // Whether the Button behind the provider can be reached now.
    virtual bool isAvailable() = 0;
    virtual void signHmacData(const uint8_t* data, uint32_t length, ResultCompletion completion) = 0;
    // Empty when the Button has no pinned certificate.
    virtual void getPinnedCertificate(CertificateCompletion completion) = 0;
    // Whether a Button is behind the provider at all (false for the null provider).
    virtual bool isButtonBacked() = 0;
};

} // namespace donglecontroller
