#pragma once

// Key exchange and block encryption of the extended-desktop connections. Every function returns
// true on success; on failure it writes one line to the standard error stream, returns false and
// leaves its outputs unchanged. No function throws; all may run on any thread at the same time.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace streamcrypto {

// The fixed 16-byte initialisation vector of the data functions, shared with the peer. The
// application sets it once from its settings; until then the data functions fail. False (and the
// value unchanged) for any other length.
bool setSymmetricEncryptionIv(const QByteArray& iv);

} // namespace streamcrypto

// A fresh RSA-1024 pair for RSAES-OAEP-SHA1: Base64 (72-character lines) of the PKCS#8 private key
// and of the SubjectPublicKeyInfo public key.
bool gfAsymmetricEncryption_CreateKeyPair(QString& privateKey, QString& publicKey);
// Base64 of the OAEP ciphertext of the message's UTF-8 bytes (up to a NUL); at most 86 bytes.
bool gfAsymmetricEncryption_EncryptMessageWithPublicKey(const QString& message, const QString& publicKey,
                                                        QString& encrypted);
bool gfAsymmetricEncryption_DecryptMessageWithPrivateKey(const QString& encrypted, const QString& privateKey,
                                                         QString& message);
// One-line Base64 of len random bytes from the operating system (24 characters for 16 bytes).
bool gfSymmetricEncryption_CreateKey(QString& key, uint32_t len);
// AES-CBC with PKCS#7 padding; the AES key is the first keyLength (16, 24 or 32) Latin-1
// characters of the key text.
bool gfSymmetricEncryption_EncryptData(const QByteArray& data, const QString& key, QByteArray& encrypted,
                                       int keyLength);
bool gfSymmetricEncryption_DecryptData(const QByteArray& encrypted, const QString& key, QByteArray& data,
                                       int keyLength);
