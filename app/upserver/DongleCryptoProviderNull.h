#pragma once

#include "connection/DongleCryptoProvider.h"

namespace upserver {

// The crypto provider of a session without a Button: no state; every request is dropped without
// its completion ever being called, and both capability queries answer false.
class DongleCryptoProviderNull : public donglecontroller::CryptoProvider {
public:
    void getCertificate(Completion completion) override;
    void getSessionVerificationKey(std::string challenge, Completion completion) override;
    void signEcdsaData(std::string data, Completion completion) override;
    bool isReady() override { return false; }
    void signHmacData(std::string data, Completion completion) override;
    void getPinnedCertificate(Completion completion) override;
    bool isRealProvider() override { return false; }
};

} // namespace upserver
