/*
 * Passes requests for random bytes and extra seed data to OpenSSL's global generator.
 */
#include "OpenSslRandom.h"

#include <openssl/rand.h>

#include <climits>

namespace cryptutils {

bool OpenSslRandom::generate(uint8_t* buffer, size_t length)
{
    // RAND_bytes takes an int, so a larger length would be cut by the cast.
    if (length > static_cast<size_t>(INT_MAX))
        return false;
    return RAND_bytes(buffer, static_cast<int>(length)) == 1;
}

void OpenSslRandom::seed(const uint8_t* data, size_t length)
{
    if (data && length > 0 && length <= static_cast<size_t>(INT_MAX))
        RAND_seed(data, static_cast<int>(length));
}

} // namespace cryptutils
