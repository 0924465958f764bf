#pragma once

#include <cstdint>
#include <string>

namespace unifiedprotocoldataplane {

// Salsa20 (20 rounds, 256-bit key) bound to a 64-bit message counter: the IV of message n is the
// counter's 8 big-endian bytes and the keystream of every message starts at block 0. One object serves
// one direction of one stream, on one thread.
class SalsaEncryption {
public:
    virtual ~SalsaEncryption() = default;
    // 32 fresh random bytes become the key.
    virtual void generateKey() = 0;
    // True only when the Base64 text decodes to exactly 32 bytes; otherwise nothing changes.
    virtual bool setKey(const std::string& base64) = 0;
    // Base64 of the key (44 characters and a line feed); false while no key is set.
    virtual bool getKey(std::string& out) = 0;
    virtual void setNonce(uint64_t counter) = 0;
    virtual uint64_t getNonce() = 0;
    // One whole message: XOR with the keystream, then counter + 1. False (nothing touched) without a key
    // or when length exceeds the limit. Zero bytes still advance the counter.
    virtual bool cryptMessage(const uint8_t* input, uint32_t length, uint8_t* output) = 0;
    // A piece of an outgoing message: the keystream continues, the counter stays.
    virtual bool crypt(const uint8_t* input, uint32_t length, uint8_t* output) = 0;
    // Ends an outgoing message: counter + 1.
    virtual void nextNonce() = 0;
    virtual bool hasKey() const = 0;
};

} // namespace unifiedprotocoldataplane
