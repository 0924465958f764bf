/*
 * Declares a Salsa20 cipher driven by a key and a message counter, with the same calls serving
 * encryption and decryption.
 */
#pragma once

#include <unifiedprotocoldataplane/SalsaEncryption.h>

#include <crypto++/salsa.h>

#include <array>
#include <memory>

namespace unifiedprotocoldataplane {

class Base64;

class SalsaEncryptionCryptoPP : public SalsaEncryption {
public:
    SalsaEncryptionCryptoPP(std::unique_ptr<Base64> base64, uint32_t lengthLimit);
    ~SalsaEncryptionCryptoPP() override;

    void generateKey() override;
    bool setKey(const std::string& base64) override;
    bool getKey(std::string& out) override;
    void setNonce(uint64_t counter) override;
    uint64_t getNonce() override { return _counter; }
    bool cryptMessage(const uint8_t* input, uint32_t length, uint8_t* output) override;
    bool crypt(const uint8_t* input, uint32_t length, uint8_t* output) override;
    void nextNonce() override;
    bool hasKey() const override { return _keySet; }

private:
    // Every change of key or counter ends here: IV = counter big-endian, keystream back to block 0.
    void rekey(bool keyChanged);

    // Salsa20 XORs data with a keystream, so the Encryption type also decrypts.
    CryptoPP::Salsa20::Encryption _salsa;
    std::unique_ptr<Base64> _base64;
    // Longest input that one crypt call accepts, inclusive.
    uint32_t _limit;
    // Set once a key is installed; a later failed setKey does not clear it.
    bool _keySet = false;
    std::array<uint8_t, 32> _key{};
    std::array<uint8_t, 8> _iv{};
    uint64_t _counter = 0;
};

} // namespace unifiedprotocoldataplane
