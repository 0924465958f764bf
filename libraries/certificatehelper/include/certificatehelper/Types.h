/*
 * Defines the numeric codes by which callers choose a text encoding, a digest or an EC curve;
 * encodings start at 1, leaving 0 free for detectEncoding's "neither".
 */
#pragma once

namespace certificatehelper {

enum Encoding : int {
    PEM = 1,
    DER = 2,
};

enum DigestAlgorithm : int {
    MD5 = 0,
    SHA1 = 1,
    SHA256 = 2,
    SHA512 = 3,
};

// Named curves for EC key generation.
enum EllipticCurve : int {
    prime192v1 = 0,
    prime256v1 = 1,
    secp224r1 = 2,
    secp384r1 = 3,
    secp521r1 = 4,
    sect283k1 = 5,
    sect283r1 = 6,
    sect409k1 = 7,
    sect409r1 = 8,
    sect571k1 = 9,
    sect571r1 = 10,
};

} // namespace certificatehelper
