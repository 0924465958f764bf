#include "upserver/DongleCryptoProviderNull.h"

namespace upserver {

// The completions are taken by value and only destroyed here.
void DongleCryptoProviderNull::getCertificate(Completion) {}
void DongleCryptoProviderNull::getSessionVerificationKey(std::string, Completion) {}
void DongleCryptoProviderNull::signEcdsaData(std::string, Completion) {}
void DongleCryptoProviderNull::signHmacData(std::string, Completion) {}
void DongleCryptoProviderNull::getPinnedCertificate(Completion) {}

} // namespace upserver
