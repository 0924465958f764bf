/*
 * Computes HMAC-SHA-256 with OpenSSL's EVP_MAC interface, taking the key and returning the result
 * as Base64 text. setKey must succeed before sign; without a key, or when a step fails, sign
 * returns the text "ERROR", which callers have to tell from a real result.
 */
#include "HMACTool.h"

#include "cryptutils/Base64.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {
const char* const kError = "ERROR";

struct MacDeleter {
    void operator()(EVP_MAC* p) const { EVP_MAC_free(p); }
};
struct MacCtxDeleter {
    void operator()(EVP_MAC_CTX* p) const { EVP_MAC_CTX_free(p); }
};
} // namespace

HMACTool::HMACTool(std::unique_ptr<cryptutils::Base64> codec)
    : m_codec(std::move(codec))
{
}

HMACTool::~HMACTool()
{
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

bool HMACTool::setKey(const std::string& keyBase64)
{
    // The old key is wiped first, because decode may resize or reallocate the vector and leave the
    // old bytes in freed memory.
    OPENSSL_cleanse(m_key.data(), m_key.size());
    return m_codec->decode(keyBase64, m_key);
}

std::string HMACTool::sign(const uint8_t* data, size_t length)
{
    if (m_key.empty() || (!data && length > 0))
        return kError;
    std::unique_ptr<EVP_MAC, MacDeleter> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    if (!mac)
        return kError;
    std::unique_ptr<EVP_MAC_CTX, MacCtxDeleter> ctx(EVP_MAC_CTX_new(mac.get()));
    // A writable array, since the OSSL_PARAM constructor takes a non-const char pointer; length 0
    // makes it use strlen.
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t outLength = 0;
    static const unsigned char kNothing = 0;
    if (!ctx || EVP_MAC_init(ctx.get(), m_key.data(), m_key.size(), params) != 1
        || EVP_MAC_update(ctx.get(), data ? data : &kNothing, length) != 1
        || EVP_MAC_final(ctx.get(), out, &outLength, sizeof out) != 1)
        return kError;
    std::string text;
    if (!m_codec->encode(out, outLength, text))
        return kError;
    return text;
}
