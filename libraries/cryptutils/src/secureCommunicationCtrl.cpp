#include "secureCommunicationCtrl.h"

#include "cryptutils/Base64.h"
#include "cryptutils/Signer.h"
#include "cryptutils/Verifier.h"
#include "cryptutils/cryptutils.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace cryptutils {

namespace {
constexpr uint8_t kProtocolVersion = 0xF0;
constexpr uint8_t kAuthenticationRequest = 1;
constexpr uint8_t kAuthenticationResponse = 2;
constexpr uint8_t kShutdown = 3;
constexpr uint8_t kPayload = 4;
constexpr uint8_t kError = 5;
constexpr uint32_t kMaxSize = 65535;
constexpr uint32_t kPayloadOverhead = 20; // header and GCM tag
constexpr uint32_t kTagSize = 16;
constexpr int kRequestedCurve = 9; // sect283k1
constexpr int kKeyFileRounds = 30;
const char* const kDefaultRootCertificatePath = "/usr/velto/data/cert/LumaportalRootCert.cert";
const char* const kDefaultKeyDirectory = "/usr/velto/data/eeprom/";

uint32_t readU16(const uint8_t* p) { return (static_cast<uint32_t>(p[0]) << 8) | p[1]; }

void writeU16(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
}

void writeHeader(uint8_t* buffer, uint8_t type, uint32_t length)
{
    buffer[0] = kProtocolVersion;
    buffer[1] = type;
    writeU16(buffer + 2, length);
}

struct CurveEntry {
    int curveId;
    int nid;
};

// TLS named-curve numbers and OpenSSL's NIDs; 19 and 23 are deliberately absent.
const CurveEntry kCurves[] = {
    {1, 721},  {2, 722},  {3, 723},  {4, 724},  {5, 725},  {6, 726},  {7, 727},  {8, 728},
    {9, 729},  {10, 730}, {11, 731}, {12, 732}, {13, 733}, {14, 734}, {15, 708}, {16, 709},
    {17, 710}, {18, 711}, {20, 712}, {21, 713}, {22, 714}, {24, 715}, {25, 716},
};

SecureDongleCommunication::MessageType signedMessageType(uint8_t type)
{
    switch (type) {
    case kAuthenticationRequest: return SecureDongleCommunication::MT_AUTH_REQ;
    case kAuthenticationResponse: return SecureDongleCommunication::MT_AUTH_RES;
    case kShutdown: return SecureDongleCommunication::MT_SHUTDOWN;
    default: return SecureDongleCommunication::MT_UNKNOWN;
    }
}

bool fileExists(const std::string& path) { return isFileReadable(path); }
} // namespace

int ConvertCurveIdToNid(int curveId)
{
    for (const CurveEntry& entry : kCurves)
        if (entry.curveId == curveId)
            return entry.nid;
    return 0;
}

int ConvertNidToCurveId(int nid)
{
    for (const CurveEntry& entry : kCurves)
        if (entry.nid == nid)
            return entry.curveId;
    return 0;
}

std::unique_ptr<SecureDongleCommunication> createSecureDongleCommunication(const std::string& rootCertificatePath,
                                                                           const std::string& keyDirectory)
{
    return std::make_unique<secureCommunicationCtrl>(rootCertificatePath, keyDirectory);
}

secureCommunicationCtrl::secureCommunicationCtrl(const std::string& rootCertificatePath,
                                                 const std::string& keyDirectory)
    : m_rootCertificatePath(rootCertificatePath.empty() ? kDefaultRootCertificatePath : rootCertificatePath)
    , m_keyDirectory(keyDirectory.empty() ? kDefaultKeyDirectory : keyDirectory)
    , m_diagnostics(makeTempFile("/tmp/ssl_err_XXXXXX"))
{
}

secureCommunicationCtrl::~secureCommunicationCtrl()
{
    freeKeys();
    OPENSSL_cleanse(m_key.data(), m_key.size());
    OPENSSL_cleanse(m_iv.data(), m_iv.size());
}

void secureCommunicationCtrl::setLogCallback(LogCallback callback) { m_logCallback = std::move(callback); }

void secureCommunicationCtrl::log(LogLevel level, const std::string& text) const
{
    if (m_logCallback)
        m_logCallback(level, text);
}

void secureCommunicationCtrl::logError(const std::string& text) const
{
    log(LOG_ERROR, "secureCommunicationCtrl, Error = " + text);
}

void secureCommunicationCtrl::reportOpenSslFailure() const
{
    // With a diagnostic file the queue goes there; without one, to the standard error stream.
    ERR_print_errors_fp(m_diagnostics ? m_diagnostics.get() : stderr);
}

SecureDongleCommunication::MessageType secureCommunicationCtrl::getMessageType(const uint8_t* data, uint32_t size,
                                                                                uint32_t* messageSize)
{
    uint32_t found = 0;
    MessageType type = MT_INSUFFICIENT_BYTES;
    if (size > kMaxSize)
        size = kMaxSize;
    if (!data || size == 0) {
        type = MT_INSUFFICIENT_BYTES;
    } else if (data[0] != kProtocolVersion) {
        type = MT_INVALID;
    } else if (size < 2) {
        type = MT_INSUFFICIENT_BYTES;
    } else if (data[1] == 0 || data[1] > kError) {
        type = MT_INVALID;
    } else if (size < 4) {
        type = MT_INSUFFICIENT_BYTES;
    } else {
        const uint32_t length = readU16(data + 2);
        if (length > size) {
            type = MT_INSUFFICIENT_BYTES;
        } else if (data[1] == kPayload || data[1] == kError) {
            // A shorter length than its own header (or header and tag) would never advance a reader.
            const uint32_t minimum = data[1] == kPayload ? kPayloadOverhead : 4;
            if (length < minimum) {
                type = MT_INVALID;
            } else {
                found = length;
                type = data[1] == kPayload ? MT_PAYLOAD : MT_ERROR;
            }
        } else if (length < size && length + 1 + data[length] <= size) {
            found = length + 1 + data[length];
            type = signedMessageType(data[1]);
        }
    }
    if (messageSize)
        *messageSize = found;
    return type;
}

void secureCommunicationCtrl::waitForKeyFiles()
{
    for (int round = 0; round < kKeyFileRounds; ++round) {
        if (fileExists(m_keyDirectory + "/certificate") && fileExists(m_keyDirectory + "/privateKey")
            && fileExists(m_rootCertificatePath))
            return;
        log(LOG_WARNING, "RootCertificate, and or Private and Public certificate files do not exist (yet)!\n");
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

bool secureCommunicationCtrl::loadSigner()
{
    if (!m_signer)
        m_signer = createSigner();
    const std::vector<uint8_t> certificate = readFile(m_keyDirectory + "/certificate");
    if (!m_signer->loadCert(certificate.data(), static_cast<int>(certificate.size()))) {
        log(LOG_ERROR, "Signer::loadCert failed!\n");
        return false;
    }
    if (!createBase64()->encode(certificate, m_ownCertificate)) {
        log(LOG_ERROR, "Signer::loadCert failed!\n");
        return false;
    }
    if (!m_signer->loadKey(m_keyDirectory + "/privateKey")) {
        log(LOG_ERROR, "Signer::loadKey failed!\n");
        return false;
    }
    return true;
}

bool secureCommunicationCtrl::generateEphemeralKey(int nid)
{
    PkeyCtxPtr parameterContext(EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr));
    EVP_PKEY* parameters = nullptr;
    if (!parameterContext || EVP_PKEY_paramgen_init(parameterContext.get()) != 1
        || EVP_PKEY_CTX_set_ec_paramgen_curve_nid(parameterContext.get(), nid) != 1
        || EVP_PKEY_CTX_set_ec_param_enc(parameterContext.get(), OPENSSL_EC_NAMED_CURVE) != 1
        || EVP_PKEY_paramgen(parameterContext.get(), &parameters) != 1) {
        reportOpenSslFailure();
        return false;
    }
    const EvpPkeyPtr parameterKey(parameters);
    PkeyCtxPtr keyContext = makeKeyCtx(parameterKey.get());
    EVP_PKEY* key = nullptr;
    if (!keyContext || EVP_PKEY_keygen_init(keyContext.get()) != 1 || EVP_PKEY_keygen(keyContext.get(), &key) != 1) {
        reportOpenSslFailure();
        return false;
    }
    EvpPkeyPtr ownKey(key);
    if (EVP_PKEY_set_utf8_string_param(ownKey.get(), OSSL_PKEY_PARAM_EC_POINT_CONVERSION_FORMAT,
                                       OSSL_PKEY_EC_POINT_CONVERSION_FORMAT_UNCOMPRESSED)
        != 1) {
        reportOpenSslFailure();
        return false;
    }
    m_ownKey = std::move(ownKey);
    m_parameterContext = std::move(parameterContext);
    return true;
}

bool secureCommunicationCtrl::buildAuthenticationMessage(uint8_t type, int curveId, uint8_t* buffer,
                                                         uint32_t bufferSize, uint32_t* length)
{
    m_ownKey.reset();
    m_parameterContext.reset();
    if (!buffer || !length || bufferSize > kMaxSize)
        return false;
    waitForKeyFiles();
    if (!loadSigner())
        return false;
    const int nid = ConvertCurveIdToNid(curveId);
    if (nid == 0) {
        log(LOG_ERROR, "ConvertCurveIdToNid failed!\n");
        return false;
    }
    if (!generateEphemeralKey(nid))
        return false;

    uint8_t point[256];
    size_t pointLength = 0;
    if (EVP_PKEY_get_octet_string_param(m_ownKey.get(), OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, point, sizeof point,
                                        &pointLength)
        != 1) {
        reportOpenSslFailure();
        return false;
    }
    if (pointLength == 0 || bufferSize < pointLength + 9)
        return false;
    std::memset(buffer, 0, bufferSize);
    const uint32_t keyLength = static_cast<uint32_t>(pointLength) + 1;
    const uint32_t certificateLength = static_cast<uint32_t>(m_ownCertificate.size());
    const uint32_t signedLength = 8 + keyLength + certificateLength;
    if (bufferSize < signedLength)
        return false;
    buffer[8] = 0x04;
    std::memcpy(buffer + 9, point, pointLength);
    std::memcpy(buffer + 8 + keyLength, m_ownCertificate.data(), certificateLength);
    writeHeader(buffer, type, signedLength);
    writeU16(buffer + 4, static_cast<uint32_t>(nid));
    writeU16(buffer + 6, keyLength);

    const std::string signature = m_signer->sign(buffer, static_cast<int>(signedLength));
    if (signature.empty() || signature.size() > 255 || bufferSize < signedLength + 1 + signature.size())
        return false;
    buffer[signedLength] = static_cast<uint8_t>(signature.size());
    std::memcpy(buffer + signedLength + 1, signature.data(), signature.size());
    *length = signedLength + 1 + static_cast<uint32_t>(signature.size());
    return true;
}

bool secureCommunicationCtrl::createAuthenticationRequest(uint8_t* buffer, uint32_t bufferSize, uint32_t* length)
{
    if (!buildAuthenticationMessage(kAuthenticationRequest, kRequestedCurve, buffer, bufferSize, length))
        return false;
    m_curveId = kRequestedCurve;
    m_flags = RequestBuilt;
    return true;
}

bool secureCommunicationCtrl::createAuthenticationResponse(uint8_t* buffer, uint32_t bufferSize, uint32_t* length)
{
    uint32_t built = 0;
    if (buildAuthenticationMessage(kAuthenticationResponse, m_curveId, buffer, bufferSize, &built)
        && deriveCommunicationKey()) {
        *length = built;
        m_flags |= ResponseBuilt;
        return true;
    }
    m_flags |= Failed;
    return false;
}

int secureCommunicationCtrl::parseAuthenticationMessage(uint8_t type, const uint8_t* message, uint32_t size)
{
    if (!message || size < 7 || size > kMaxSize)
        return 0;
    if (message[0] != kProtocolVersion) {
        logError("Protocol version not supported");
        return 0;
    }
    if (message[1] != type) {
        logError("No Authentication request");
        return 0;
    }
    const uint32_t signedLength = readU16(message + 2);
    if (signedLength > size) {
        logError("Reported size is wrong");
        return 0;
    }
    const int curveId = ConvertNidToCurveId(static_cast<int>(readU16(message + 4)));
    const int nid = ConvertCurveIdToNid(curveId);
    if (nid == 0) {
        logError("ConvertCurveIdToNid failed");
        return 0;
    }
    // The signature length byte itself must be inside the message.
    if (signedLength + 1 > size || signedLength + 1 + message[signedLength] > size) {
        logError("Invalid Signature size");
        return 0;
    }
    const uint32_t signatureLength = message[signedLength];
    // The key field holds the marker and at least the point's own 0x04 byte.
    const uint32_t keyLength = signedLength >= 8 ? readU16(message + 6) : 0;
    if (signedLength < 8 || keyLength < 2 || 8 + keyLength > signedLength) {
        logError("Invalid key size");
        return 0;
    }
    EvpPkeyPtr peerKey;
    if (message[9] == 0x04)
        peerKey = decodeEcPublicKey(OBJ_nid2sn(nid), message + 9, keyLength - 1);
    if (!peerKey) {
        ERR_clear_error();
        logError("Invalid Peer Public Key decode");
        return 0;
    }

    const std::string certificateText(reinterpret_cast<const char*>(message + 8 + keyLength),
                                      signedLength - keyLength - 8);
    std::vector<uint8_t> certificate;
    if (!m_verifier)
        m_verifier = createVerifier();
    if (!createBase64()->decode(certificateText, certificate)
        || !m_verifier->loadCert(certificate.data(), static_cast<int>(certificate.size()))) {
        ERR_clear_error();
        log(LOG_ERROR, "Verifier::loadCert failed!\n");
        return 0;
    }
    m_verifier->loadCa(m_rootCertificatePath);
    const std::string signature(reinterpret_cast<const char*>(message + signedLength + 1), signatureLength);
    if (m_verifier->verify(message, static_cast<int>(signedLength), signature) != Verifier::Valid) {
        ERR_clear_error();
        logError("Error: Signature verification failed");
        return 0;
    }
    // Only a key whose message carried a valid signature may ever take part in a derivation.
    m_peerKey = std::move(peerKey);
    return curveId;
}

bool secureCommunicationCtrl::handleAuthenticationRequest(const uint8_t* message, uint32_t size)
{
    const int curveId = parseAuthenticationMessage(kAuthenticationRequest, message, size);
    if (curveId == 0)
        return false;
    m_curveId = curveId;
    m_flags = RequestHandled;
    return true;
}

bool secureCommunicationCtrl::handleAuthenticationResponse(const uint8_t* message, uint32_t size)
{
    const int curveId = parseAuthenticationMessage(kAuthenticationResponse, message, size);
    if (curveId != 0 && curveId == m_curveId && deriveCommunicationKey()) {
        m_flags |= ResponseHandled;
        return true;
    }
    m_flags |= Failed;
    return false;
}

bool secureCommunicationCtrl::deriveCommunicationKey()
{
    if (!m_ownKey || !m_peerKey) {
        log(LOG_ERROR, "secureCommunicationCtrl::DeriveCommunicationKey no keys to derive from!\n");
        return false;
    }
    PkeyCtxPtr context = makeKeyCtx(m_ownKey.get());
    size_t secretLength = 0;
    if (!context || EVP_PKEY_derive_init(context.get()) != 1
        || EVP_PKEY_derive_set_peer(context.get(), m_peerKey.get()) != 1
        || EVP_PKEY_derive(context.get(), nullptr, &secretLength) != 1 || secretLength == 0) {
        reportOpenSslFailure();
        return false;
    }
    std::vector<uint8_t> secret(secretLength, 0);
    bool derived = EVP_PKEY_derive(context.get(), secret.data(), &secretLength) == 1;
    unsigned int digestLength = 0;
    derived = derived
        && EVP_Digest(secret.data(), secretLength, m_key.data(), &digestLength, EVP_sha256(), nullptr) == 1
        && digestLength == m_key.size();
    OPENSSL_cleanse(secret.data(), secret.size());
    if (!derived) {
        reportOpenSslFailure();
        return false;
    }
    installKey();
    return m_haveKey;
}

void secureCommunicationCtrl::installKey()
{
    m_sendCounter = (static_cast<uint32_t>(m_key[16]) << 24) | (static_cast<uint32_t>(m_key[17]) << 16)
        | (static_cast<uint32_t>(m_key[18]) << 8) | m_key[19];
    m_receiveCounter = m_sendCounter;
    std::memcpy(m_iv.data() + 4, m_key.data() + 20, 12);
    m_encryptContext = makeCipherCtx();
    m_decryptContext = makeCipherCtx();
    m_haveKey = m_encryptContext && m_decryptContext
        && EVP_EncryptInit_ex(m_encryptContext.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(m_encryptContext.get(), EVP_CTRL_GCM_SET_IVLEN, 16, nullptr) == 1
        && EVP_EncryptInit_ex(m_encryptContext.get(), nullptr, nullptr, m_key.data(), nullptr) == 1
        && EVP_CIPHER_CTX_set_padding(m_encryptContext.get(), 0) == 1
        && EVP_DecryptInit_ex(m_decryptContext.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(m_decryptContext.get(), EVP_CTRL_GCM_SET_IVLEN, 16, nullptr) == 1
        && EVP_DecryptInit_ex(m_decryptContext.get(), nullptr, nullptr, m_key.data(), nullptr) == 1
        && EVP_CIPHER_CTX_set_padding(m_decryptContext.get(), 0) == 1;
    if (!m_haveKey)
        reportOpenSslFailure();
}

void secureCommunicationCtrl::ivFor(uint32_t counter, uint8_t* iv) const
{
    std::memcpy(iv, m_iv.data(), m_iv.size());
    iv[0] = static_cast<uint8_t>(counter >> 24);
    iv[1] = static_cast<uint8_t>(counter >> 16);
    iv[2] = static_cast<uint8_t>(counter >> 8);
    iv[3] = static_cast<uint8_t>(counter);
}

bool secureCommunicationCtrl::encryptPayload(uint8_t* buffer, uint32_t bufferSize, uint32_t* length,
                                             const uint8_t* plain, uint32_t plainSize)
{
    if (!buffer || !length || bufferSize > kMaxSize || static_cast<uint64_t>(plainSize) + kPayloadOverhead > bufferSize
        || (!plain && plainSize > 0)) {
        logError("Invalid buffer or size (1)");
        return false;
    }
    if (!m_haveKey)
        return false;
    std::memset(buffer, 0, bufferSize);
    writeHeader(buffer, kPayload, plainSize + kPayloadOverhead);
    uint8_t iv[16];
    ivFor(m_sendCounter, iv);
    static const uint8_t kNothing = 0;
    int written = 0;
    int finalWritten = 0;
    EVP_CIPHER_CTX* context = m_encryptContext.get();
    if (EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, iv) != 1
        || EVP_EncryptUpdate(context, buffer + 4, &written, plain ? plain : &kNothing, static_cast<int>(plainSize)) != 1
        || EVP_EncryptFinal_ex(context, buffer + 4 + written, &finalWritten) != 1) {
        reportOpenSslFailure();
        return false;
    }
    const uint32_t cipherLength = static_cast<uint32_t>(written + finalWritten);
    if (4 + cipherLength > bufferSize) {
        logError("Invalid buffer or size (2)");
        return false;
    }
    if (4 + cipherLength + kTagSize > bufferSize) {
        logError("Invalid buffer or size (3)");
        return false;
    }
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, kTagSize, buffer + 4 + cipherLength) != 1) {
        reportOpenSslFailure();
        return false;
    }
    const uint32_t total = 4 + cipherLength + kTagSize;
    if (total != plainSize + kPayloadOverhead) {
        logError("Invalid buffer or size (4)");
        return false;
    }
    *length = total;
    ++m_sendCounter;
    return true;
}

bool secureCommunicationCtrl::decryptPayload(const uint8_t* message, uint32_t size, uint8_t* plain,
                                             uint32_t plainBufferSize, uint32_t* plainSize)
{
    if (!message || !plain || !plainSize || size > plainBufferSize || plainBufferSize > kMaxSize || size < 4)
        return false;
    if (message[0] != kProtocolVersion) {
        logError("Protocol version not supported");
        return false;
    }
    if (message[1] != kPayload) {
        logError("No Payload");
        return false;
    }
    const uint32_t length = readU16(message + 2);
    if (length > size || length < kPayloadOverhead) {
        logError("Reported size is wrong");
        return false;
    }
    if (!m_haveKey)
        return false;
    std::memset(plain, 0, plainBufferSize);
    uint8_t iv[16];
    ivFor(m_receiveCounter, iv);
    EVP_CIPHER_CTX* context = m_decryptContext.get();
    int written = 0;
    if (EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, iv) != 1
        || EVP_DecryptUpdate(context, plain, &written, message + 4, static_cast<int>(length - kPayloadOverhead)) != 1) {
        reportOpenSslFailure();
        std::memset(plain, 0, plainBufferSize);
        return false;
    }
    const uint32_t plainLength = static_cast<uint32_t>(written);
    if (size - 4 < plainLength + kTagSize) {
        logError("size is wrong, mismatch");
        std::memset(plain, 0, plainBufferSize);
        return false;
    }
    uint8_t tag[kTagSize];
    std::memcpy(tag, message + 4 + plainLength, kTagSize);
    int finalWritten = 0;
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1
        || EVP_DecryptFinal_ex(context, plain + plainLength, &finalWritten) != 1) {
        ERR_clear_error();
        logError("EVP_DecryptFinal_ex fails, tag mismatch?");
        // Unauthenticated bytes never reach the caller.
        std::memset(plain, 0, plainBufferSize);
        return false;
    }
    if (finalWritten != 0) {
        logError("EVP_DecryptFinal_ex returns len != 0");
        std::memset(plain, 0, plainBufferSize);
        return false;
    }
    *plainSize = plainLength;
    ++m_receiveCounter;
    return true;
}

uint32_t secureCommunicationCtrl::getMaxPayloadSize(uint32_t bufferSize)
{
    if (bufferSize > kMaxSize || bufferSize < kPayloadOverhead)
        return 0;
    return bufferSize - kPayloadOverhead;
}

bool secureCommunicationCtrl::isSecure()
{
    const bool responderDone = (m_flags & (RequestHandled | ResponseBuilt)) == (RequestHandled | ResponseBuilt);
    const bool initiatorDone = (m_flags & (RequestBuilt | ResponseHandled)) == (RequestBuilt | ResponseHandled);
    return (responderDone || initiatorDone) && !(m_flags & Failed);
}

bool secureCommunicationCtrl::createShutdownMessage(uint8_t* buffer, uint32_t bufferSize, uint32_t* length)
{
    if (!buffer || !length || bufferSize < 4 || bufferSize > kMaxSize || !m_signer)
        return false;
    std::memset(buffer, 0, bufferSize);
    writeHeader(buffer, kShutdown, 4);
    const std::string signature = m_signer->sign(buffer, 4);
    if (signature.empty() || signature.size() > 255 || bufferSize < signature.size() + 6)
        return false;
    buffer[4] = static_cast<uint8_t>(signature.size());
    std::memcpy(buffer + 5, signature.data(), signature.size());
    *length = 5 + static_cast<uint32_t>(signature.size());
    m_flags = 0;
    return true;
}

bool secureCommunicationCtrl::handleShutdownMessage(const uint8_t* message, uint32_t size)
{
    if (!m_verifier) {
        m_verifier = createVerifier();
        if (!m_verifier->loadCert(m_keyDirectory + "/certificate")) {
            log(LOG_ERROR, "Verifier::loadCert failed!\n");
            return false;
        }
    }
    m_verifier->loadCa(m_rootCertificatePath);
    if (!message || size < 5 || size > kMaxSize)
        return false;
    if (message[0] != kProtocolVersion) {
        logError("Protocol version not supported");
        return false;
    }
    if (message[1] != kShutdown) {
        logError("No Shutdown request");
        return false;
    }
    if (readU16(message + 2) != 4) {
        logError("Reported size is wrong");
        return false;
    }
    const uint32_t signatureLength = message[4];
    if (size < signatureLength + 5) {
        logError("Invalid Signature size");
        return false;
    }
    const std::string signature(reinterpret_cast<const char*>(message + 5), signatureLength);
    if (m_verifier->verify(message, 4, signature) != Verifier::Valid) {
        ERR_clear_error();
        logError("Signature verification failed");
        return false;
    }
    log(LOG_INFO, "secureCommunicationCtrl Reset!");
    freeKeys();
    m_curveId = 0;
    m_flags = 0;
    return true;
}

bool secureCommunicationCtrl::createErrorMessage(uint8_t* buffer, uint32_t bufferSize, uint32_t* length,
                                                 const std::string& text)
{
    if (!buffer || !length || bufferSize > kMaxSize || static_cast<uint64_t>(text.size()) + 4 > bufferSize)
        return false;
    std::memset(buffer, 0, bufferSize);
    const uint32_t total = static_cast<uint32_t>(text.size()) + 4;
    writeHeader(buffer, kError, total);
    std::memcpy(buffer + 4, text.data(), text.size());
    *length = total;
    return true;
}

bool secureCommunicationCtrl::parseErrorMessage(const uint8_t* message, uint32_t size, std::string& text)
{
    if (!message || size < 4 || size > kMaxSize)
        return false;
    if (message[0] != kProtocolVersion) {
        logError("Protocol version not supported");
        return false;
    }
    if (message[1] != kError) {
        logError("No MT_ERROR Msg");
        return false;
    }
    const uint32_t length = readU16(message + 2);
    if (length < 4 || length > size) {
        logError("Reported size is wrong");
        return false;
    }
    text.assign(reinterpret_cast<const char*>(message + 4), length - 4);
    return true;
}

bool secureCommunicationCtrl::parseErrorMessage(const uint8_t* message, uint32_t size, char* text,
                                                uint32_t textBufferSize)
{
    std::string parsed;
    if (!text || textBufferSize == 0 || !parseErrorMessage(message, size, parsed))
        return false;
    const size_t copied = std::min<size_t>(parsed.size(), textBufferSize - 1);
    std::memcpy(text, parsed.data(), copied);
    text[copied] = '\0';
    return true;
}

bool secureCommunicationCtrl::setCommunicationKey(const uint8_t* key, uint32_t length)
{
    if (!key || length != m_key.size())
        return false;
    std::memcpy(m_key.data(), key, m_key.size());
    installKey();
    return m_haveKey;
}

bool secureCommunicationCtrl::getCommunicationKey(uint8_t* key, uint32_t length) const
{
    if (!key || length < m_key.size() || !m_haveKey)
        return false;
    std::memcpy(key, m_key.data(), m_key.size());
    return true;
}

bool secureCommunicationCtrl::verifyPeerCertificate(const std::string& certificateBase64, const std::string& rootPath)
{
    if (rootPath.empty())
        return true;
    std::vector<uint8_t> certificate;
    FilePtr file = makeTempFile("/tmp/certification_check_XXXXXX");
    if (!file || !createBase64()->decode(certificateBase64, certificate)
        || std::fwrite(certificate.data(), 1, certificate.size(), file.get()) != certificate.size()
        || std::fflush(file.get()) != 0) {
        log(LOG_ERROR, "file I/O failed!");
        return false;
    }
    std::rewind(file.get());
    FilePtr rootFile = openFile(rootPath, "rb");
    X509Ptr root = rootFile ? readX509(rootFile.get()) : X509Ptr();
    if (!root) {
        ERR_clear_error();
        log(LOG_ERROR, "PEM_read_X509 on root certificate failed.");
        return false;
    }
    X509Ptr peer = readX509(file.get());
    if (!peer) {
        ERR_clear_error();
        log(LOG_ERROR, "PEM_read_X509 on 'other side' certificate failed.");
        return false;
    }
    X509StorePtr store = makeX509Store();
    if (!store) {
        log(LOG_ERROR, "X509_STORE_new failed.");
        return false;
    }
    // Only the root is trusted: a peer certificate in the store would vouch for itself.
    X509StoreCtxPtr context = makeX509StoreCtx();
    const bool verified = X509_STORE_add_cert(store.get(), root.get()) == 1 && context
        && X509_STORE_CTX_init(context.get(), store.get(), peer.get(), nullptr) == 1
        && X509_verify_cert(context.get()) == 1;
    if (!verified) {
        ERR_clear_error();
        log(LOG_ERROR, "certification verification failed!");
        return false;
    }
    log(LOG_INFO, "certification verification ok!");
    return true;
}

void secureCommunicationCtrl::freeKeys()
{
    m_ownKey.reset();
    m_parameterContext.reset();
    m_peerKey.reset();
}

} // namespace cryptutils
