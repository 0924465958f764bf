#pragma once

#include "certificatehelper/Key.h"
#include "certificatehelper/PublicKey.h"

#include <cstdint>
#include <vector>

namespace certificatehelper {

// Reads PKCS#8 or traditional RSA/EC keys; writes unencrypted PKCS#8.
class PrivateKey : public Key {
public:
    PrivateKey(const std::string& text, Encoding encoding);
    explicit PrivateKey(EVP_PKEY* key);

    static PrivateKey createRsaKey(int bits);
    static PrivateKey createEcdsaKey(EllipticCurve curve);

    std::string serialize(Encoding encoding) const override;
    PublicKey getPublicKey() const;
    // Signs the digest of the data; the signature as one-line Base64.
    std::string signDigest(const std::vector<uint8_t>& data, DigestAlgorithm algorithm) const;
};

} // namespace certificatehelper
