/*
 * Encrypts and decrypts with Salsa20, using a 64-bit message counter as the IV. Changes of key or
 * counter end in rekey, which restarts the keystream for the current counter. cryptMessage handles
 * a whole message and moves to the next counter; a message in pieces takes several crypt calls and
 * then one nextNonce.
 */
#include "SalsaEncryptionCryptoPP.h"

#include "BigEndian.h"

#include <unifiedprotocoldataplane/Base64.h>

#include <crypto++/osrng.h>

#include <vector>

namespace unifiedprotocoldataplane {

SalsaEncryptionCryptoPP::SalsaEncryptionCryptoPP(std::unique_ptr<Base64> base64, uint32_t lengthLimit)
    : _base64(std::move(base64)), _limit(lengthLimit)
{
    // Gives the cipher object a defined state before any later Resynchronize; _keySet stays false,
    // so crypt still refuses data.
    rekey(true);
}

SalsaEncryptionCryptoPP::~SalsaEncryptionCryptoPP()
{
    _key.fill(0);
}

void SalsaEncryptionCryptoPP::rekey(bool keyChanged)
{
    bigEndian::put64(_iv.data(), _counter);
    if (keyChanged)
        _salsa.SetKeyWithIV(_key.data(), _key.size(), _iv.data(), _iv.size());
    else
        _salsa.Resynchronize(_iv.data(), static_cast<int>(_iv.size()));
}

void SalsaEncryptionCryptoPP::generateKey()
{
    CryptoPP::AutoSeededRandomPool pool(false, 32);
    pool.GenerateBlock(_key.data(), _key.size());
    rekey(true);
    _keySet = true;
}

bool SalsaEncryptionCryptoPP::setKey(const std::string& base64)
{
    std::vector<uint8_t> bytes;
    // The text must decode to exactly 32 bytes; otherwise the previous key, if any, stays in use.
    const bool decoded = _base64->decode(base64, bytes) && bytes.size() == _key.size();
    if (decoded) {
        std::copy(bytes.begin(), bytes.end(), _key.begin());
        rekey(true);
        _keySet = true;
    }
    std::fill(bytes.begin(), bytes.end(), 0);
    return decoded;
}

bool SalsaEncryptionCryptoPP::getKey(std::string& out)
{
    if (!_keySet)
        return false;
    std::vector<uint8_t> bytes(_key.begin(), _key.end());
    const bool encoded = _base64->encode(bytes, out);
    std::fill(bytes.begin(), bytes.end(), 0);
    return encoded;
}

void SalsaEncryptionCryptoPP::setNonce(uint64_t counter)
{
    _counter = counter;
    rekey(false);
}

// Successive calls continue one keystream: pieces of 10 and 20 bytes use its bytes 0 to 9 and 10
// to 29. A length of 0 succeeds without using any.
bool SalsaEncryptionCryptoPP::crypt(const uint8_t* input, uint32_t length, uint8_t* output)
{
    if (!_keySet || length > _limit)
        return false;
    if (length > 0)
        _salsa.ProcessData(output, input, length);
    return true;
}

bool SalsaEncryptionCryptoPP::cryptMessage(const uint8_t* input, uint32_t length, uint8_t* output)
{
    if (!crypt(input, length, output))
        return false;
    // Reached only on success, so a refused message uses up no counter, while an empty one does.
    nextNonce();
    return true;
}

void SalsaEncryptionCryptoPP::nextNonce()
{
    ++_counter;
    rekey(false);
}

} // namespace unifiedprotocoldataplane
