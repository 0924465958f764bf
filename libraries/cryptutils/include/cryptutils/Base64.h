#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cryptutils {

// Standard Base64 (RFC 4648 alphabet, "=" padding), one line, no trailing line feed.
class Base64 {
public:
    virtual ~Base64() = default;
    // False (and an empty text) for zero bytes or more than 2^31 - 1 bytes.
    virtual bool encode(const uint8_t* data, size_t length, std::string& text) = 0;
    virtual bool encode(const std::vector<uint8_t>& data, std::string& text) = 0;
    // False (and an empty vector) when the text yields no byte.
    virtual bool decode(const std::string& text, std::vector<uint8_t>& data) = 0;
};

} // namespace cryptutils
