#pragma once

#include <cstdint>
#include <string>

namespace unifiedprotocoldataplane {

// VMAC over AES-128 with 16-byte tags, bound to a 64-bit message counter: the nonce of message n is
// the counter's 8 big-endian bytes followed by 8 zero bytes. One object per direction, one thread.
class VMACAuthentication {
public:
    static constexpr unsigned kTagSize = 16;

    virtual ~VMACAuthentication() = default;
    virtual void generateKey() = 0;
    // True only when the Base64 text decodes to exactly 16 bytes; otherwise nothing changes.
    virtual bool setKey(const std::string& base64) = 0;
    virtual bool getKey(std::string& out) = 0;
    virtual void setNonce(uint64_t counter) = 0;
    virtual uint64_t getNonce() = 0;
    // Tag of everything added since the last rekey, then counter + 1.
    virtual void finish(uint8_t* tag) = 0;
    // Tag of input alone (plus anything added before), then counter + 1. False (nothing touched) without
    // a key or when length exceeds the limit.
    virtual bool calculate(const uint8_t* input, uint32_t length, uint8_t* tag) = 0;
    // Adds a piece of the message.
    virtual bool update(const uint8_t* input, uint32_t length) = 0;
    virtual bool hasKey() const = 0;
};

} // namespace unifiedprotocoldataplane
