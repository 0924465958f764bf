#pragma once

#include "connection/DongleCryptoProvider.h"

namespace upserver {

// The crypto provider of a session without a Button: no state; every request is dropped without
// its completion ever being called, and both capability queries answer false.
class DongleCryptoProviderNull : public donglecontroller::CryptoProvider {
public:
    void getCertificate(CertificateCompletion completion) override;
    void getPinnedCertificate(CertificateCompletion completion) override;
    void getSessionVerificationKey(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    void signEcdsaData(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    void signHmacData(const uint8_t* data, uint32_t length, ResultCompletion completion) override;
    bool isAvailable() override { return false; }
    bool isButtonBacked() override { return false; }
};

} // namespace upserver
