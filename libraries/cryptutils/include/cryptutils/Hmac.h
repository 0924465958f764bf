#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace cryptutils {

// HMAC-SHA256 with a key given as Base64 text; the MAC comes back as Base64 text.
class Hmac {
public:
    virtual ~Hmac() = default;
    // Replaces the key; false (and no key) when the text does not decode.
    virtual bool setKey(const std::string& keyBase64) = 0;
    // 44 characters of Base64, or "ERROR" when no MAC could be computed (no key included).
    virtual std::string sign(const uint8_t* data, size_t length) = 0;
};

} // namespace cryptutils
