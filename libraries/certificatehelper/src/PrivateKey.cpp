/*
 * Reads, creates and writes private keys, derives their public half and signs data with them.
 * Parsing and key generation both end in a raw EVP_PKEY that the Key base class takes over and
 * frees. Text passes through a MemoryBio in both directions, and failures become exceptions that
 * carry the drained OpenSSL error queue. An enum value outside the handled ones raises
 * InvalidStateException instead.
 */
#include "certificatehelper/PrivateKey.h"

#include "Digest.h"
#include "certificatehelper/Exceptions.h"
#include "certificatehelper/MemoryBio.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace certificatehelper {

namespace {
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

EVP_PKEY* readPrivateKey(const std::string& text, Encoding encoding)
{
    MemoryBio bio(text);
    EVP_PKEY* key = nullptr;
    if (encoding == PEM)
        key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
    else if (encoding == DER)
        key = d2i_PrivateKey_bio(bio.get(), nullptr); // PKCS#8 or traditional
    else
        throw InvalidStateException("Error deserializing private key : Invalid encoding");
    // Both readers return null for input they can't parse. Building the message also empties the
    // error queue, so the next failure starts with a clean one.
    if (!key)
        throw DecodeException("Can not read private key : " + getOpenSslErrors());
    return key;
}

int curveNid(EllipticCurve curve)
{
    switch (curve) {
    case prime192v1: return NID_X9_62_prime192v1;
    case prime256v1: return NID_X9_62_prime256v1;
    case secp224r1: return NID_secp224r1;
    case secp384r1: return NID_secp384r1;
    case secp521r1: return NID_secp521r1;
    case sect283k1: return NID_sect283k1;
    case sect283r1: return NID_sect283r1;
    case sect409k1: return NID_sect409k1;
    case sect409r1: return NID_sect409r1;
    case sect571k1: return NID_sect571k1;
    case sect571r1: return NID_sect571r1;
    }
    throw InvalidStateException("Unknown elliptic curve");
}

std::string base64(const unsigned char* data, size_t length)
{
    // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
    // closing NUL that needs the extra byte. A 256-byte signature gives 4 * 86 + 1 = 345 bytes
    // here, and the returned count of 344 then cuts the NUL off.
    std::string text(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&text[0]), data, static_cast<int>(length));
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}
} // namespace

PrivateKey::PrivateKey(const std::string& text, Encoding encoding) : Key(readPrivateKey(text, encoding)) {}

PrivateKey::PrivateKey(EVP_PKEY* key) : Key(key) {}

PrivateKey PrivateKey::createRsaKey(int bits)
{
    PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    // The order matters: the bit size can only be set after keygen_init, and the && and || chain
    // stops at the first step that fails.
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) != 1
        || EVP_PKEY_keygen(ctx.get(), &key) != 1 || !key)
        throw RunTimeException("Error creating RSA key : " + getOpenSslErrors());
    return PrivateKey(key);
}

PrivateKey PrivateKey::createEcdsaKey(EllipticCurve curve)
{
    PkeyCtx ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr), EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1)
        throw RunTimeException("Error creating ECDSA key : " + getOpenSslErrors());
    // An unknown curve throws here; ctx is already owned by its smart pointer and is freed on the
    // way out.
    const int nid = curveNid(curve);
    EVP_PKEY* key = nullptr;
    // Named-curve encoding stores the curve as an identifier rather than as its full parameters,
    // the form that other software commonly expects.
    if (EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx.get(), nid) != 1
        || EVP_PKEY_CTX_set_ec_param_enc(ctx.get(), OPENSSL_EC_NAMED_CURVE) != 1
        || EVP_PKEY_keygen(ctx.get(), &key) != 1 || !key)
        throw RunTimeException("Error creating ECDSA key : " + getOpenSslErrors());
    return PrivateKey(key);
}

std::string PrivateKey::serialize(Encoding encoding) const
{
    if (encoding != PEM && encoding != DER)
        throw InvalidStateException("Error serializing private key : Invalid encoding !");
    MemoryBio bio;
    // With no cipher and no passphrase given, both branches write plain, unencrypted PKCS#8.
    const int result = encoding == PEM
        ? PEM_write_bio_PKCS8PrivateKey(bio.get(), get(), nullptr, nullptr, 0, nullptr, nullptr)
        : i2d_PKCS8PrivateKey_bio(bio.get(), get(), nullptr, nullptr, 0, nullptr, nullptr);
    if (result != 1)
        throw EncodeException("Error serializing private key : " + getOpenSslErrors());
    return bio.readAll();
}

PublicKey PrivateKey::getPublicKey() const
{
    MemoryBio bio;
    // Writing only the public part and parsing it again yields an independent key object that
    // holds no private component.
    if (PEM_write_bio_PUBKEY(bio.get(), get()) != 1)
        throw EncodeException("Error creating public key : " + getOpenSslErrors());
    return PublicKey(bio.readAll(), PEM);
}

std::string PrivateKey::signDigest(const std::vector<uint8_t>& data, DigestAlgorithm algorithm) const
{
    const EVP_MD* md = digestOf(algorithm);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // EVP_PKEY_sign works on a finished digest, so the data is hashed first. The same md is then
    // set on the context, because the signature has to match the digest's algorithm and length.
    if (EVP_Digest(data.data(), data.size(), digest, &digestLength, md, nullptr) != 1)
        throw RunTimeException("Error signing digest : " + getOpenSslErrors());
    PkeyCtx ctx(EVP_PKEY_CTX_new(get(), nullptr), EVP_PKEY_CTX_free);
    size_t signatureLength = 0;
    // With a null output buffer this call only asks for the largest signature size, which sizes
    // the vector below.
    if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_signature_md(ctx.get(), md) != 1
        || EVP_PKEY_sign(ctx.get(), nullptr, &signatureLength, digest, digestLength) != 1)
        throw RunTimeException("Error signing digest : " + getOpenSslErrors());
    std::vector<unsigned char> signature(signatureLength, 0);
    if (EVP_PKEY_sign(ctx.get(), signature.data(), &signatureLength, digest, digestLength) != 1)
        throw RunTimeException("Error signing digest : " + getOpenSslErrors());
    // The second call updates signatureLength to the bytes really written. ECDSA signatures vary
    // in length and can be shorter than the buffer, so the vector's own size must not be used.
    return base64(signature.data(), signatureLength);
}

} // namespace certificatehelper
