/*
 * Creates RSA key pairs, exchanges short messages under them, and encrypts data blocks with
 * AES-CBC, using Crypto++ for the ciphers and Qt types at the interface. The data functions share
 * one process-wide initialisation vector behind a mutex, which has to be set before the first of
 * them is called. Internal helpers signal bad input by throwing; the public RSA and data functions
 * catch that, report it under their own name and return false. Results are built in local
 * variables and assigned to the caller's outputs at the end.
 */
#include "streamcrypto/StreamCrypto.h"

#include <QRandomGenerator>

#include <crypto++/aes.h>
#include <crypto++/base64.h>
#include <crypto++/filters.h>
#include <crypto++/modes.h>
#include <crypto++/osrng.h>
#include <crypto++/rsa.h>
#include <crypto++/sha.h>

#include <array>
#include <cstring>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>

namespace streamcrypto {

namespace {
// The modulus is 128 bytes. OAEP with SHA-1 uses two 20-byte hashes and 2 more bytes of it, which
// leaves 128 - 42 = 86 bytes for a message.
constexpr unsigned kRsaBits = 1024;
constexpr int kBase64LineLength = 72;
// Equals the AES block size, as CBC requires.
constexpr int kIvSize = 16;

struct IvSetting {
    std::mutex mutex;
    bool set = false;
    std::array<CryptoPP::byte, kIvSize> value{};
};

// The static local is constructed on first use, and the language makes that safe against
// concurrent first calls. Access to the members still needs the mutex.
IvSetting& ivSetting()
{
    static IvSetting setting;
    return setting;
}

std::array<CryptoPP::byte, kIvSize> configuredIv()
{
    IvSetting& setting = ivSetting();
    std::lock_guard<std::mutex> lock(setting.mutex);
    if (!setting.set)
        throw std::runtime_error("no initialisation vector configured");
    // The copy is made while the lock is held, so one operation works with one complete vector
    // even if another thread sets a new one meanwhile.
    return setting.value;
}

void reportError(const char* function, const char* text)
{
    std::cerr << function << "::error: " << text << std::endl;
}

void reportUnknown(const char* function) { std::cerr << function << "::unknown error" << std::endl; }

// The first keyLength Latin-1 characters of the key text; never reads beyond the text.
std::string aesKey(const QString& key, int keyLength)
{
    // Checked before anything else, so a negative length never reaches the size cast below.
    if (keyLength != 16 && keyLength != 24 && keyLength != 32)
        throw std::invalid_argument("key length must be 16, 24 or 32");
    // The text is used as it stands and is not decoded from Base64. The 24 characters made from 16
    // random bytes are therefore enough for a keyLength of 16 or 24, while 32 throws.
    const QByteArray latin1 = key.toLatin1();
    if (latin1.size() < keyLength)
        throw std::invalid_argument("key text shorter than the key length");
    return std::string(latin1.constData(), static_cast<size_t>(keyLength));
}

// Runs the whole input through a Crypto++ filter chain; the decrypting function instantiates it
// with the CBC decryption mode. Input that is not whole blocks, or whose padding is wrong, makes
// the filter throw, so no partial output is returned.
template <typename Mode>
QByteArray runCbc(const QByteArray& input, const QString& key, int keyLength)
{
    const std::string keyBytes = aesKey(key, keyLength);
    const std::array<CryptoPP::byte, kIvSize> iv = configuredIv();
    Mode mode;
    mode.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(keyBytes.data()), keyBytes.size(), iv.data(), iv.size());
    std::string output;
    // Passing true pumps all input and ends the message inside the constructor, so output is
    // complete on the next line. The source owns and deletes the filter and sink created here, but
    // mode and output are only referenced and must be declared before it.
    CryptoPP::StringSource source(reinterpret_cast<const CryptoPP::byte*>(input.constData()),
                                  static_cast<size_t>(input.size()), true,
                                  new CryptoPP::StreamTransformationFilter(
                                      mode, new CryptoPP::StringSink(output),
                                      CryptoPP::BlockPaddingSchemeDef::PKCS_PADDING));
    return QByteArray(output.data(), static_cast<int>(output.size()));
}

// PKCS#7-padded AES-CBC encryption in place in the output array: one copy of the data, no
// intermediate strings (the data connection encrypts every video block with it).
QByteArray encryptCbc(const QByteArray& input, const QString& key, int keyLength)
{
    const std::string keyBytes = aesKey(key, keyLength);
    const std::array<CryptoPP::byte, kIvSize> iv = configuredIv();
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode;
    mode.SetKeyWithIV(reinterpret_cast<const CryptoPP::byte*>(keyBytes.data()), keyBytes.size(), iv.data(), iv.size());
    const int size = input.size();
    // Padding is always added, from 1 to 16 bytes: 20 bytes of input get 12, and 32 get a full
    // block of 16. Without that extra block the receiver could not tell padding from data.
    const int pad = CryptoPP::AES::BLOCKSIZE - size % CryptoPP::AES::BLOCKSIZE;
    // May stay uninitialised because the copy and the padding together write every byte before it
    // is encrypted.
    QByteArray output(size + pad, Qt::Uninitialized);
    auto* bytes = reinterpret_cast<CryptoPP::byte*>(output.data());
    if (size > 0)
        std::memcpy(bytes, input.constData(), static_cast<size_t>(size));
    std::memset(bytes + size, pad, static_cast<size_t>(pad));
    // Input and output are the same buffer, which Crypto++ permits; the length is a whole number
    // of blocks thanks to the padding.
    mode.ProcessData(bytes, bytes, static_cast<size_t>(output.size()));
    return output;
}

// DER key material (PKCS#8 for private keys, SubjectPublicKeyInfo for public ones) as Base64.
std::string lineBase64(const CryptoPP::CryptoMaterial& material)
{
    std::string text;
    CryptoPP::Base64Encoder encoder(new CryptoPP::StringSink(text), true, kBase64LineLength);
    material.Save(encoder);
    // Flushes the last incomplete Base64 group and line into text; without it the end of the key
    // would be missing.
    encoder.MessageEnd();
    return text;
}
} // namespace

bool setSymmetricEncryptionIv(const QByteArray& iv)
{
    if (iv.size() != kIvSize)
        return false;
    IvSetting& setting = ivSetting();
    std::lock_guard<std::mutex> lock(setting.mutex);
    // The value and its flag change under one lock, so a reader finds either no vector or a
    // complete one.
    std::copy(iv.constBegin(), iv.constEnd(), setting.value.begin());
    setting.set = true;
    return true;
}

} // namespace streamcrypto

using streamcrypto::reportError;
using streamcrypto::reportUnknown;

bool gfAsymmetricEncryption_CreateKeyPair(QString& privateKey, QString& publicKey)
{
    try {
        CryptoPP::AutoSeededRandomPool random;
        // This constructor generates the key pair; the encryptor below takes its public half from
        // it.
        CryptoPP::RSAES_OAEP_SHA_Decryptor decryptor(random, streamcrypto::kRsaBits);
        CryptoPP::RSAES_OAEP_SHA_Encryptor encryptor(decryptor);
        const std::string privateText = streamcrypto::lineBase64(decryptor.GetMaterial());
        const std::string publicText = streamcrypto::lineBase64(encryptor.GetMaterial());
        // Both texts exist before the first output is touched, so a failure in generating or
        // encoding leaves both unchanged.
        privateKey = QString::fromStdString(privateText);
        publicKey = QString::fromStdString(publicText);
        return true;
    } catch (const CryptoPP::Exception& e) {
        reportError(__func__, e.what());
    } catch (...) {
        reportUnknown(__func__);
    }
    return false;
}

bool gfAsymmetricEncryption_EncryptMessageWithPublicKey(const QString& message, const QString& publicKey,
                                                        QString& encrypted)
{
    try {
        CryptoPP::AutoSeededRandomPool random;
        // The decoder has nothing attached, so it buffers the DER bytes for the encryptor to read.
        // It skips characters outside the Base64 alphabet, so the line breaks in a stored key do
        // no harm.
        CryptoPP::StringSource keySource(publicKey.toStdString(), true, new CryptoPP::Base64Decoder);
        CryptoPP::RSAES_OAEP_SHA_Encryptor encryptor(keySource);
        const std::string plain(message.toUtf8().constData()); // up to the first NUL
        std::string text;
        // A message over the OAEP limit makes the filter throw, and encrypted keeps its old value.
        CryptoPP::StringSource source(
            plain, true,
            new CryptoPP::PK_EncryptorFilter(random, encryptor,
                                             new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), true,
                                                                         streamcrypto::kBase64LineLength)));
        encrypted = QString::fromStdString(text);
        return true;
    } catch (const CryptoPP::Exception& e) {
        reportError(__func__, e.what());
    } catch (...) {
        reportUnknown(__func__);
    }
    return false;
}

bool gfAsymmetricEncryption_DecryptMessageWithPrivateKey(const QString& encrypted, const QString& privateKey,
                                                         QString& message)
{
    try {
        CryptoPP::AutoSeededRandomPool random;
        CryptoPP::StringSource keySource(privateKey.toStdString(), true, new CryptoPP::Base64Decoder);
        CryptoPP::RSAES_OAEP_SHA_Decryptor decryptor(keySource);
        std::string plain;
        // Base64 is undone first, then OAEP. A ciphertext that does not fit the key throws before
        // message is assigned.
        CryptoPP::StringSource source(
            encrypted.toStdString(), true,
            new CryptoPP::Base64Decoder(
                new CryptoPP::PK_DecryptorFilter(random, decryptor, new CryptoPP::StringSink(plain))));
        message = QString::fromUtf8(plain.c_str()); // up to the first NUL
        return true;
    } catch (const CryptoPP::Exception& e) {
        reportError(__func__, e.what());
    } catch (...) {
        reportUnknown(__func__);
    }
    return false;
}

bool gfSymmetricEncryption_CreateKey(QString& key, uint32_t len)
{
    // The operating system's generator, not a seeded software one: this is a session key.
    QByteArray bytes(static_cast<int>(len), '\0');
    QRandomGenerator* random = QRandomGenerator::system();
    // Takes one 32-bit draw per byte and keeps its top 8 bits. A len of 0 gives an empty text and
    // still returns true.
    for (uint32_t i = 0; i < len; ++i)
        bytes[static_cast<int>(i)] = static_cast<char>(random->generate() >> 24);
    // Every 3 bytes, or part of 3, become 4 characters. A later keyLength of 32 thus needs a len
    // of at least 22, which makes 8 groups.
    key = QString::fromLatin1(bytes.toBase64());
    return true;
}

bool gfSymmetricEncryption_EncryptData(const QByteArray& data, const QString& key, QByteArray& encrypted,
                                       int keyLength)
{
    try {
        // The result is a separate array, so data and encrypted may be the same object.
        encrypted = streamcrypto::encryptCbc(data, key, keyLength);
        return true;
    } catch (const std::exception& e) {
        reportError(__func__, e.what());
    } catch (const std::string& text) {
        reportError(__func__, text.c_str());
    } catch (...) {
        reportUnknown(__func__);
    }
    return false;
}

bool gfSymmetricEncryption_DecryptData(const QByteArray& encrypted, const QString& key, QByteArray& data,
                                       int keyLength)
{
    // The helpers throw standard exceptions for a bad key length or an unset vector, and Crypto++
    // exceptions derive from the same base, so one handler reports the text of both.
    try {
        data = streamcrypto::runCbc<CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption>(encrypted, key, keyLength);
        return true;
    } catch (const std::exception& e) {
        reportError(__func__, e.what());
    } catch (...) {
        reportUnknown(__func__);
    }
    return false;
}
