#pragma once

// Factories of every cryptutils object; each caller owns what it gets alone.

#include <memory>
#include <string>

namespace cryptutils {

class Base64;
class Random;
class Hmac;
class PasscodeGenerator;
class Sha256;
class Signer;
class Verifier;
class CryptoProvider;
class ClientAuthenticationBox;
class ServerAuthenticationBox;

std::unique_ptr<Base64> createBase64();
std::unique_ptr<Random> createRandom();
std::unique_ptr<Hmac> createHmac();
// type 0: 63 letters, digits and "!?#"; type 1: digits; other types: empty passcodes.
std::unique_ptr<PasscodeGenerator> createPasscodeGenerator(int type, unsigned length);
std::unique_ptr<Sha256> createSha256();
std::unique_ptr<Signer> createSigner();
std::unique_ptr<Verifier> createVerifier();

// The boxes keep the provider without owning it; it must outlive them.
std::unique_ptr<ClientAuthenticationBox> createClientNullAuthenticationBox();
std::unique_ptr<ClientAuthenticationBox> createClientPinAuthenticationBox(CryptoProvider* provider);
std::unique_ptr<ClientAuthenticationBox> createClientDeviceCertificatePinAuthenticationBox(
    CryptoProvider* provider, bool withPin = false);
std::unique_ptr<ServerAuthenticationBox> createServerNullAuthenticationBox();
std::unique_ptr<ServerAuthenticationBox> createServerPinAuthenticationBox(CryptoProvider* provider);
std::unique_ptr<ServerAuthenticationBox> createServerDeviceCertificatePinAuthenticationBox(
    CryptoProvider* provider, bool withPin = false);

} // namespace cryptutils
