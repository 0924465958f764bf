/*
 * Computes VMAC tags over AES, with a 64-bit counter in the nonce of each message. Data goes in
 * through update and is closed by finish, or calculate does both; finish then steps the counter
 * and restarts the authenticator. Two ends get matching tags only while key and counter agree, so
 * both must finish the same messages in the same order.
 */
#include "VMACAuthenticationCryptoPP.h"

#include "BigEndian.h"

#include <unifiedprotocoldataplane/Base64.h>

#include <crypto++/osrng.h>

#include <vector>

namespace unifiedprotocoldataplane {

VMACAuthenticationCryptoPP::VMACAuthenticationCryptoPP(std::unique_ptr<Base64> base64, uint32_t lengthLimit)
    : _base64(std::move(base64)), _limit(lengthLimit)
{
    rekey(true);
}

VMACAuthenticationCryptoPP::~VMACAuthenticationCryptoPP()
{
    _key.fill(0);
}

void VMACAuthenticationCryptoPP::rekey(bool keyChanged)
{
    bigEndian::put64(_nonce.data(), _counter); // the last 8 bytes stay zero
    // A counter change keeps the installed key and replaces only the nonce.
    if (keyChanged)
        _vmac.SetKeyWithIV(_key.data(), _key.size(), _nonce.data(), _nonce.size());
    else
        _vmac.Resynchronize(_nonce.data(), static_cast<int>(_nonce.size()));
}

void VMACAuthenticationCryptoPP::generateKey()
{
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    pool.GenerateBlock(_key.data(), _key.size());
    rekey(true);
    _keySet = true;
}

bool VMACAuthenticationCryptoPP::setKey(const std::string& base64)
{
    std::vector<uint8_t> bytes;
    const bool decoded = _base64->decode(base64, bytes) && bytes.size() == _key.size();
    if (decoded) {
        std::copy(bytes.begin(), bytes.end(), _key.begin());
        // Restarts under the new key with the current counter, which setKey does not reset.
        rekey(true);
        _keySet = true;
    }
    std::fill(bytes.begin(), bytes.end(), 0);
    return decoded;
}

bool VMACAuthenticationCryptoPP::getKey(std::string& out)
{
    if (!_keySet)
        return false;
    std::vector<uint8_t> bytes(_key.begin(), _key.end());
    const bool encoded = _base64->encode(bytes, out);
    std::fill(bytes.begin(), bytes.end(), 0);
    return encoded;
}

void VMACAuthenticationCryptoPP::setNonce(uint64_t counter)
{
    _counter = counter;
    rekey(false);
}

// Does not check for a key itself: callers go through update first, as calculate does, and stop if
// it fails.
void VMACAuthenticationCryptoPP::finish(uint8_t* tag)
{
    _vmac.TruncatedFinal(tag, kTagSize);
    // With the counter at 7, the tag just written used 7 and the next message starts at 8.
    ++_counter;
    rekey(false);
}

bool VMACAuthenticationCryptoPP::update(const uint8_t* input, uint32_t length)
{
    // The limit applies to one call, not to the total of a message fed in several pieces.
    if (!_keySet || length > _limit)
        return false;
    if (length > 0)
        _vmac.Update(input, length);
    return true;
}

// Adds its input to whatever update has taken since the last tag, so the tag covers both.
bool VMACAuthenticationCryptoPP::calculate(const uint8_t* input, uint32_t length, uint8_t* tag)
{
    if (!update(input, length))
        return false;
    finish(tag);
    return true;
}

} // namespace unifiedprotocoldataplane
