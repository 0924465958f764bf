/*
 * Creates the Crypto++ implementations of the cipher, the authenticator and Base64, giving every
 * cipher and authenticator its own Base64 object and the same length limit.
 */
#include <unifiedprotocoldataplane/EncryptionFactories.h>

#include "Base64CryptoPP.h"
#include "SalsaEncryptionCryptoPP.h"
#include "VMACAuthenticationCryptoPP.h"

namespace unifiedprotocoldataplane {

std::unique_ptr<Base64> createBase64()
{
    return std::make_unique<Base64CryptoPP>();
}

std::unique_ptr<SalsaEncryption> createSalsaEncryption()
{
    return std::make_unique<SalsaEncryptionCryptoPP>(createBase64(), kDataPlaneBufferSize);
}

std::unique_ptr<VMACAuthentication> createVMACAuthentication()
{
    return std::make_unique<VMACAuthenticationCryptoPP>(createBase64(), kDataPlaneBufferSize);
}

// Four separate objects are needed because each keeps its own counter and running state. None has
// a key yet, so they refuse data until setKey or generateKey has installed one.
EncryptionSet createEncryptionSet()
{
    EncryptionSet set;
    set.sendCipher = createSalsaEncryption();
    set.receiveCipher = createSalsaEncryption();
    set.sendAuthenticator = createVMACAuthentication();
    set.receiveAuthenticator = createVMACAuthentication();
    return set;
}

} // namespace unifiedprotocoldataplane
