#pragma once

#include "cryptutils/Sha256.h"

#include <openssl/types.h>

namespace cryptutils {

class Sha256Impl : public Sha256 {
public:
    Sha256Impl();
    ~Sha256Impl() override;
    Sha256Impl(const Sha256Impl&) = delete;
    Sha256Impl& operator=(const Sha256Impl&) = delete;

    void update(const uint8_t* data, int length) override;
    void update(const std::string& text) override;
    std::vector<uint8_t> digest() override;

private:
    EVP_MD_CTX* m_ctx;
    bool m_failed = false;
};

} // namespace cryptutils
