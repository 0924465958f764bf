#pragma once

#include "cryptutils/Verifier.h"
#include "cryptutils/openssl_helper.h"

namespace cryptutils {

class VerifierImpl : public Verifier {
public:
    bool loadCert(const uint8_t* data, int length) override;
    bool loadCert(const std::string& path) override;
    bool loadCa(const uint8_t* data, int length) override;
    bool loadCa(const std::string& path) override;
    int verify(const uint8_t* data, int length, const std::string& signatureBase64) override;

private:
    EvpPkeyPtr m_certificateKey;
    X509Ptr m_certificate;
    BioPtr m_caBuffer;
};

} // namespace cryptutils
