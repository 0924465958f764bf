#pragma once

#include <cstddef>
#include <cstdint>

namespace cryptutils {

// Cryptographically strong random bytes from OpenSSL's process-wide generator.
class Random {
public:
    virtual ~Random() = default;
    virtual bool generate(uint8_t* buffer, size_t length) = 0;
    // Mixes the bytes into the generator's pool.
    virtual void seed(const uint8_t* data, size_t length) = 0;
};

} // namespace cryptutils
