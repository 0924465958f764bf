/*
 * Ties the abstract interfaces to their implementations, so that callers depend on the interfaces
 * alone. Each function returns a new object that the caller owns. Objects that need randomness or
 * Base64 get an instance of their own, while a CryptoProvider is handed on as a plain pointer and
 * stays owned by the caller.
 */
#include "cryptutils/cryptutils.h"

#include "Base64Impl.h"
#include "ClientDeviceCertificatePinAuthenticationBox.h"
#include "ClientNullAuthenticationBox.h"
#include "ClientPinAuthenticationBox.h"
#include "HMACTool.h"
#include "OpenSslRandom.h"
#include "PasscodeGeneratorImpl.h"
#include "ServerDeviceCertificatePinAuthenticationBox.h"
#include "ServerNullAuthenticationBox.h"
#include "ServerPinAuthenticationBox.h"
#include "Sha256Impl.h"
#include "SignerImpl.h"
#include "VerifierImpl.h"

namespace cryptutils {

std::unique_ptr<Base64> createBase64() { return std::make_unique<Base64Impl>(); }
std::unique_ptr<Random> createRandom() { return std::make_unique<OpenSslRandom>(); }
std::unique_ptr<Hmac> createHmac() { return std::make_unique<HMACTool>(createBase64()); }
std::unique_ptr<PasscodeGenerator> createPasscodeGenerator(int type, unsigned length)
{
    // An unknown type is not refused here; the generator then returns an empty passcode from
    // generate().
    return std::make_unique<PasscodeGeneratorImpl>(type, length, createRandom());
}
std::unique_ptr<Sha256> createSha256() { return std::make_unique<Sha256Impl>(); }
std::unique_ptr<Signer> createSigner() { return std::make_unique<SignerImpl>(); }
std::unique_ptr<Verifier> createVerifier() { return std::make_unique<VerifierImpl>(); }

std::unique_ptr<ClientAuthenticationBox> createClientNullAuthenticationBox()
{
    return std::make_unique<ClientNullAuthenticationBox>();
}
std::unique_ptr<ClientAuthenticationBox> createClientPinAuthenticationBox(CryptoProvider* provider)
{
    // The provider must outlive the box, whose destructor still asks it for its listener. Creating
    // a second box on the same provider redirects the results to the newer one, so an exchange
    // still running on the older box gets no more answers.
    return std::make_unique<ClientPinAuthenticationBox>(provider, createRandom());
}
std::unique_ptr<ClientAuthenticationBox> createClientDeviceCertificatePinAuthenticationBox(CryptoProvider* provider,
                                                                                          bool withPin)
{
    return std::make_unique<ClientDeviceCertificatePinAuthenticationBox>(provider, createRandom(), withPin);
}
std::unique_ptr<ServerAuthenticationBox> createServerNullAuthenticationBox()
{
    return std::make_unique<ServerNullAuthenticationBox>();
}
std::unique_ptr<ServerAuthenticationBox> createServerPinAuthenticationBox(CryptoProvider* provider)
{
    return std::make_unique<ServerPinAuthenticationBox>(provider, createRandom());
}
std::unique_ptr<ServerAuthenticationBox> createServerDeviceCertificatePinAuthenticationBox(CryptoProvider* provider,
                                                                                          bool withPin)
{
    // The constructor reads the root certificate from the provider right away, so it has to be
    // available before this call; a later change does not reach the box.
    return std::make_unique<ServerDeviceCertificatePinAuthenticationBox>(provider, createRandom(), withPin);
}

} // namespace cryptutils
