#pragma once

#include "certificatehelper/Types.h"

#include <openssl/types.h>

namespace certificatehelper {

// The message digest of an algorithm value; others raise InvalidStateException "Invalid algorithm".
const EVP_MD* digestOf(DigestAlgorithm algorithm);

} // namespace certificatehelper
