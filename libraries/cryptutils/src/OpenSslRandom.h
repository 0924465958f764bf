/*
 * Declares the Random implementation backed by OpenSSL, with no state of its own.
 */
#pragma once

#include "cryptutils/Random.h"

namespace cryptutils {

class OpenSslRandom : public Random {
public:
    bool generate(uint8_t* buffer, size_t length) override;
    void seed(const uint8_t* data, size_t length) override;
};

} // namespace cryptutils
