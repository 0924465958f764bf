#pragma once

#include "certificatehelper/Key.h"

namespace certificatehelper {

// SubjectPublicKeyInfo in PEM ("PUBLIC KEY") or DER.
class PublicKey : public Key {
public:
    PublicKey(const std::string& text, Encoding encoding);
    explicit PublicKey(EVP_PKEY* key);

    std::string serialize(Encoding encoding) const override;
    // Upper-case hex of an RSA modulus from its first non-zero byte; empty for other keys.
    std::string getModulus() const;
};

} // namespace certificatehelper
