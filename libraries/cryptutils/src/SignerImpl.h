#pragma once

#include "cryptutils/Signer.h"
#include "cryptutils/openssl_helper.h"

namespace cryptutils {

class SignerImpl : public Signer {
public:
    bool loadKey(const uint8_t* data, int length) override;
    bool loadKey(const std::string& path) override;
    bool loadCert(const uint8_t* data, int length) override;
    bool loadCert(const std::string& path) override;
    std::string sign(const uint8_t* data, int length) override;

private:
    EvpPkeyPtr m_privateKey;
    EvpPkeyPtr m_certificateKey;
    X509Ptr m_certificate;
};

} // namespace cryptutils
