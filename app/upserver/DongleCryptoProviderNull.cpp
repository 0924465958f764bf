#include "upserver/DongleCryptoProviderNull.h"

namespace upserver {

// The completions are taken by value and only destroyed here.
void DongleCryptoProviderNull::getCertificate(CertificateCompletion) {}
void DongleCryptoProviderNull::getPinnedCertificate(CertificateCompletion) {}
void DongleCryptoProviderNull::getSessionVerificationKey(const uint8_t*, uint32_t, ResultCompletion) {}
void DongleCryptoProviderNull::signEcdsaData(const uint8_t*, uint32_t, ResultCompletion) {}
void DongleCryptoProviderNull::signHmacData(const uint8_t*, uint32_t, ResultCompletion) {}

} // namespace upserver
