/*
 * Implements the Base64 interface with Crypto++ filters; objects hold no state of their own
 * between calls.
 */
#pragma once

#include <unifiedprotocoldataplane/Base64.h>

namespace unifiedprotocoldataplane {

class Base64CryptoPP : public Base64 {
public:
    bool encode(const std::vector<uint8_t>& data, std::string& out) override;
    bool decode(const std::string& text, std::vector<uint8_t>& out) override;
};

} // namespace unifiedprotocoldataplane
