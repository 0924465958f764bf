#pragma once

#include <openssl/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace cryptutils {

// ECDSA over the 20-byte SHA-1 digest of the data, DER signatures; EVP_PKEY_sign/verify with SHA-1
// as signature digest gives the same bytes on the wire as signing the digest directly.
namespace ecdsasha1 {

bool isEcKey(EVP_PKEY* key);
// Empty when the key is not an EC private key or signing fails.
std::vector<uint8_t> sign(EVP_PKEY* key, const uint8_t* data, size_t length);
// True only when the signature verifies.
bool verify(EVP_PKEY* key, const uint8_t* data, size_t length, const std::vector<uint8_t>& signature);

} // namespace ecdsasha1
} // namespace cryptutils
