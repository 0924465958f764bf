#pragma once

#include <cstdint>
#include <string>

namespace cryptutils {

// Checks that a certificate chains to PEM CA text, then an ECDSA-over-SHA-1 signature with it.
class Verifier {
public:
    enum Result {
        Valid = 0,
        SignatureMismatch = 1,
        NoCertificate = 2,
        NoCa = 3,
        NotTrusted = 4,
    };

    virtual ~Verifier() = default;
    virtual bool loadCert(const uint8_t* data, int length) = 0;
    virtual bool loadCert(const std::string& path) = 0;
    virtual bool loadCa(const uint8_t* data, int length) = 0;
    virtual bool loadCa(const std::string& path) = 0;
    // One of Result. The chain check reads the CA text out of its buffer, so a second verify
    // without a new loadCa gives NotTrusted.
    virtual int verify(const uint8_t* data, int length, const std::string& signatureBase64) = 0;
};

} // namespace cryptutils
