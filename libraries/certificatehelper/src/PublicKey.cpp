/*
 * Reads and writes public keys as PEM or DER and exposes the RSA modulus as hex text. Parsing
 * hands a raw EVP_PKEY to the Key base class, which owns it from then on. Failures to parse or
 * write carry the OpenSSL error text, while getModulus answers with an empty string instead of
 * throwing.
 */
#include "certificatehelper/PublicKey.h"

#include "certificatehelper/Exceptions.h"
#include "certificatehelper/MemoryBio.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace certificatehelper {

namespace {
EVP_PKEY* readPublicKey(const std::string& text, Encoding encoding)
{
    MemoryBio bio(text);
    EVP_PKEY* key = nullptr;
    if (encoding == PEM)
        key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    else if (encoding == DER)
        key = d2i_PUBKEY_bio(bio.get(), nullptr);
    else
        throw InvalidStateException("Error deserializing public key : Invalid encoding");
    if (!key)
        throw DecodeException("Can not read public key : " + getOpenSslErrors());
    return key;
}
} // namespace

PublicKey::PublicKey(const std::string& text, Encoding encoding) : Key(readPublicKey(text, encoding)) {}

PublicKey::PublicKey(EVP_PKEY* key) : Key(key) {}

std::string PublicKey::serialize(Encoding encoding) const
{
    // Checked up front, because the conditional below treats whatever is not PEM as DER.
    if (encoding != PEM && encoding != DER)
        throw InvalidStateException("Error serializing public key : Invalid encoding !");
    MemoryBio bio;
    const int result = encoding == PEM ? PEM_write_bio_PUBKEY(bio.get(), get()) : i2d_PUBKEY_bio(bio.get(), get());
    if (result != 1)
        throw EncodeException("Error serializing public key : " + getOpenSslErrors());
    return bio.readAll();
}

std::string PublicKey::getModulus() const
{
    // Only RSA keys have a modulus, so an EC key gives an empty string.
    if (EVP_PKEY_get_base_id(get()) != EVP_PKEY_RSA)
        return std::string();
    BIGNUM* modulus = nullptr;
    // Passing a null BIGNUM pointer makes OpenSSL allocate the number, which is then ours to free.
    if (EVP_PKEY_get_bn_param(get(), OSSL_PKEY_PARAM_RSA_N, &modulus) != 1 || !modulus)
        return std::string();
    std::string text;
    // BN_bn2hex returns its own allocation, so the text is copied before it is released. A
    // 2048-bit modulus gives 512 uppercase hex digits.
    if (char* hex = BN_bn2hex(modulus)) {
        text = hex;
        OPENSSL_free(hex);
    }
    BN_free(modulus);
    return text;
}

} // namespace certificatehelper
