#pragma once

#include <cstdint>
#include <string>

namespace cryptutils {

// ECDSA over the SHA-1 digest of the data, DER signature as Base64 text. Every signature is
// checked against the loaded certificate's public key before it is handed out.
class Signer {
public:
    virtual ~Signer() = default;
    // Unencrypted PEM private key; returns whether a key is now held.
    virtual bool loadKey(const uint8_t* data, int length) = 0;
    virtual bool loadKey(const std::string& path) = 0;
    // PEM certificate; zero or negative length keeps the held one and returns false.
    virtual bool loadCert(const uint8_t* data, int length) = 0;
    virtual bool loadCert(const std::string& path) = 0;
    // Empty when no EC key and certificate are held or the key does not match the certificate.
    virtual std::string sign(const uint8_t* data, int length) = 0;
};

} // namespace cryptutils
