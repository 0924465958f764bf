#pragma once

#include <memory>

namespace unifiedprotocoldataplane {

class Base64;
class SalsaEncryption;
class VMACAuthentication;

// Largest number of bytes one cipher or authenticator call may process, and the stream buffer size.
constexpr unsigned kDataPlaneBufferSize = 1048576;

// The four crypto objects of one stream: the first of each pair serves sending, the second receiving.
struct EncryptionSet {
    std::unique_ptr<SalsaEncryption> sendCipher;
    std::unique_ptr<SalsaEncryption> receiveCipher;
    std::unique_ptr<VMACAuthentication> sendAuthenticator;
    std::unique_ptr<VMACAuthentication> receiveAuthenticator;
};

std::unique_ptr<Base64> createBase64();
std::unique_ptr<SalsaEncryption> createSalsaEncryption();
std::unique_ptr<VMACAuthentication> createVMACAuthentication();
EncryptionSet createEncryptionSet();

} // namespace unifiedprotocoldataplane
