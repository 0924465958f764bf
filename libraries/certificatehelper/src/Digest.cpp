/*
 * Maps a digest code to OpenSSL's shared digest description, which callers must not free; values
 * outside the enumeration fall through the switch and throw.
 */
#include "Digest.h"

#include "certificatehelper/Exceptions.h"

#include <openssl/evp.h>

namespace certificatehelper {

const EVP_MD* digestOf(DigestAlgorithm algorithm)
{
    switch (algorithm) {
    case MD5: return EVP_md5();
    case SHA1: return EVP_sha1();
    case SHA256: return EVP_sha256();
    case SHA512: return EVP_sha512();
    }
    throw InvalidStateException("Invalid algorithm");
}

} // namespace certificatehelper
