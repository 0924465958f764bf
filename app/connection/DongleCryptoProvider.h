#pragma once

#include <functional>
#include <string>

namespace donglecontroller {

// The Button's crypto services as a session uses them: certificates, the session verification key
// and signatures, each answered later through its completion (on the Button link's thread).
// Sessions without a Button get a provider that never answers.
class CryptoProvider {
public:
    using Completion = std::function<void(std::string result)>;

    virtual ~CryptoProvider() = default;
    virtual void getCertificate(Completion completion) = 0;
    // challenge, the MACs and signatures are secrets of the exchange: never logged.
    virtual void getSessionVerificationKey(std::string challenge, Completion completion) = 0;
    virtual void signEcdsaData(std::string data, Completion completion) = 0;
    // Whether the Button behind the provider is ready to answer.
    virtual bool isReady() = 0;
    virtual void signHmacData(std::string data, Completion completion) = 0;
    virtual void getPinnedCertificate(Completion completion) = 0;
    // Whether a Button is behind the provider at all.
    virtual bool isRealProvider() = 0;
};

} // namespace donglecontroller
