#pragma once

#include <string>

// Code signatures: a file is signed by a detached DER CMS signature beside it ("<file>.p7s",
// as `openssl cms -sign -binary -outform DER` makes it). The publisher is pinned: the signer's
// certificate must equal the publisher certificate (SHA-256 fingerprint) named by the installer
// value "PublisherCertificate" (a PEM file), by default the product's certificate in the resources.
namespace signature {

// PEM text of the pinned publisher certificate ("" when the named file cannot be read).
std::string pinnedPublisherCertificate();
// SHA-256 fingerprint (32 raw bytes) of the first certificate of a PEM text; "" when none.
std::string certificateFingerprint(const std::string& pem);

struct Verdict {
    bool signatureValid = false;  // the signature verifies over the bytes
    std::string signerFingerprint; // SHA-256 of the signer certificate, raw bytes
};

// Checks the signature over content; no chain or revocation check.
Verdict verifyDetached(const std::string& content, const std::string& signatureDer);
// Reads all of an open file (from offset 0) and its signature file, and verifies. Used by the
// crash path: the caller then starts exactly the descriptor it verified. No Qt.
Verdict verifyDescriptor(int fd, const std::string& signaturePath);

// Makes OpenSSL set itself up now, so that later verification does not initialise lazily.
void prepare();

} // namespace signature

// The signature verifies over the file's bytes.
bool isFileSignatureValid(const std::string& path);
// The signer is the pinned publisher.
bool getFileSignerInfo(const std::string& path);
