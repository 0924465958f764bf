#pragma once

#include "cryptutils/Base64.h"

namespace cryptutils {

class Base64Impl : public Base64 {
public:
    bool encode(const uint8_t* data, size_t length, std::string& text) override;
    bool encode(const std::vector<uint8_t>& data, std::string& text) override;
    bool decode(const std::string& text, std::vector<uint8_t>& data) override;
};

} // namespace cryptutils
