/*
 * Hashes the data with SHA-1 and then signs or verifies that digest through an EVP_PKEY context.
 * Both directions first require an EC key, and failures come back as an empty vector or false, not
 * as an exception.
 */
#include "EcdsaSha1.h"

#include "cryptutils/openssl_helper.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace cryptutils {
namespace ecdsasha1 {

namespace {
bool sha1(const uint8_t* data, size_t length, unsigned char (&digest)[SHA_DIGEST_LENGTH])
{
    // Gives EVP_Digest a valid pointer for empty input: null with length 0 hashes as the empty
    // message, null with a length is refused.
    static const uint8_t kNothing = 0;
    if (!data && length > 0)
        return false;
    unsigned int digestLength = 0;
    return EVP_Digest(data ? data : &kNothing, length, digest, &digestLength, EVP_sha1(), nullptr) == 1
        && digestLength == SHA_DIGEST_LENGTH;
}
} // namespace

bool isEcKey(EVP_PKEY* key)
{
    return key && EVP_PKEY_is_a(key, "EC");
}

std::vector<uint8_t> sign(EVP_PKEY* key, const uint8_t* data, size_t length)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    if (!isEcKey(key) || !sha1(data, length, digest))
        return {};
    PkeyCtxPtr ctx = makeKeyCtx(key);
    size_t signatureLength = 0;
    // The call with a null buffer only asks for the largest possible signature size.
    if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1
        || EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_sha1()) != 1
        || EVP_PKEY_sign(ctx.get(), nullptr, &signatureLength, digest, sizeof digest) != 1)
        return {};
    std::vector<uint8_t> signature(signatureLength);
    if (EVP_PKEY_sign(ctx.get(), signature.data(), &signatureLength, digest, sizeof digest) != 1)
        return {};
    // DER signatures vary in length: a P-256 key may announce 72 bytes and write 70, and the
    // unused tail must not be sent.
    signature.resize(signatureLength);
    return signature;
}

bool verify(EVP_PKEY* key, const uint8_t* data, size_t length, const std::vector<uint8_t>& signature)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    if (!isEcKey(key) || signature.empty() || !sha1(data, length, digest))
        return false;
    PkeyCtxPtr ctx = makeKeyCtx(key);
    return ctx && EVP_PKEY_verify_init(ctx.get()) == 1
        && EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_sha1()) == 1
        && EVP_PKEY_verify(ctx.get(), signature.data(), signature.size(), digest, sizeof digest) == 1;
}

} // namespace ecdsasha1
} // namespace cryptutils
