/*
 * Declares a keyed HMAC object that holds its key between calls and owns its Base64 codec.
 */
#pragma once

#include "cryptutils/Hmac.h"

#include <memory>
#include <vector>

namespace cryptutils {
class Base64;
}

class HMACTool : public cryptutils::Hmac {
public:
    explicit HMACTool(std::unique_ptr<cryptutils::Base64> codec);
    ~HMACTool() override;

    bool setKey(const std::string& keyBase64) override;
    std::string sign(const uint8_t* data, size_t length) override;

private:
    /* Decoded key bytes, wiped on replacement and destruction. */
    std::vector<uint8_t> m_key;
    std::unique_ptr<cryptutils::Base64> m_codec;
};
