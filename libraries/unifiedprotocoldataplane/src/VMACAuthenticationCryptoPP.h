/*
 * Declares a VMAC authenticator over AES that makes one tag per counter value, from data given
 * whole or in pieces.
 */
#pragma once

#include <unifiedprotocoldataplane/VMACAuthentication.h>

#include <crypto++/aes.h>
#include <crypto++/vmac.h>

#include <array>
#include <memory>

namespace unifiedprotocoldataplane {

class Base64;

class VMACAuthenticationCryptoPP : public VMACAuthentication {
public:
    VMACAuthenticationCryptoPP(std::unique_ptr<Base64> base64, uint32_t lengthLimit);
    ~VMACAuthenticationCryptoPP() override;

    void generateKey() override;
    bool setKey(const std::string& base64) override;
    bool getKey(std::string& out) override;
    void setNonce(uint64_t counter) override;
    uint64_t getNonce() override { return _counter; }
    void finish(uint8_t* tag) override;
    bool calculate(const uint8_t* input, uint32_t length, uint8_t* tag) override;
    bool update(const uint8_t* input, uint32_t length) override;
    bool hasKey() const override { return _keySet; }

private:
    // Every change of key or counter ends here: nonce = counter big-endian + 8 zero bytes, new message.
    void rekey(bool keyChanged);

    // Works with a 128-bit digest, of which finish writes the first kTagSize bytes.
    CryptoPP::VMAC<CryptoPP::AES, 128> _vmac;
    std::unique_ptr<Base64> _base64;
    uint32_t _limit;
    bool _keySet = false;
    // An AES-128 key, so setKey wants 16 decoded bytes here, not the 32 of the Salsa20 cipher.
    std::array<uint8_t, 16> _key{};
    std::array<uint8_t, 16> _nonce{};
    // Belongs to the message in progress, not to the last one finished.
    uint64_t _counter = 0;
};

} // namespace unifiedprotocoldataplane
