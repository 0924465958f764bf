#include "Sha256Impl.h"

#include <openssl/evp.h>

#include <climits>

namespace cryptutils {

Sha256Impl::Sha256Impl()
    : m_ctx(EVP_MD_CTX_new())
{
    m_failed = !m_ctx || EVP_DigestInit_ex(m_ctx, EVP_sha256(), nullptr) != 1;
}

Sha256Impl::~Sha256Impl()
{
    EVP_MD_CTX_free(m_ctx);
}

void Sha256Impl::update(const uint8_t* data, int length)
{
    if (m_failed)
        return;
    if (length < 0 || (!data && length > 0)) {
        m_failed = true;
        return;
    }
    if (length > 0 && EVP_DigestUpdate(m_ctx, data, static_cast<size_t>(length)) != 1)
        m_failed = true;
}

void Sha256Impl::update(const std::string& text)
{
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        m_failed = true;
        return;
    }
    update(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

std::vector<uint8_t> Sha256Impl::digest()
{
    std::vector<uint8_t> out(32);
    unsigned int length = 0;
    if (m_failed || EVP_DigestFinal_ex(m_ctx, out.data(), &length) != 1 || length != out.size()) {
        m_failed = true;
        return {};
    }
    m_failed = false;
    return out;
}

} // namespace cryptutils
