#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cryptutils {

// One SHA-256 digest per object; a failure is sticky and makes digest() empty.
class Sha256 {
public:
    virtual ~Sha256() = default;
    virtual void update(const uint8_t* data, int length) = 0;
    virtual void update(const std::string& text) = 0;
    // 32 bytes, or empty after a failure.
    virtual std::vector<uint8_t> digest() = 0;
};

} // namespace cryptutils
