#pragma once

#include "cryptutils/SecureDongleCommunication.h"
#include "cryptutils/openssl_helper.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace cryptutils {

class Signer;
class Verifier;

// The secure Button channel. Wire format (big-endian): F0, type, 16-bit length L, then per type:
// 1/2 authentication request/response: NID, K, 04 + EC point, Base64 certificate; N; Base64 signature
// 3 shutdown (L = 4): N; signature over F0 03 00 04
// 4 payload (L = P + 20): AES-256-GCM ciphertext and 16-byte tag
// 5 error (L = T + 4): ASCII text
class secureCommunicationCtrl : public SecureDongleCommunication {
public:
    enum Flags : uint8_t {
        RequestBuilt = 0x01,
        RequestHandled = 0x02,
        ResponseHandled = 0x04,
        ResponseBuilt = 0x08,
        Failed = 0x10,
    };

    secureCommunicationCtrl(const std::string& rootCertificatePath, const std::string& keyDirectory);
    ~secureCommunicationCtrl() override;

    MessageType getMessageType(const uint8_t* data, uint32_t size, uint32_t* messageSize) override;
    bool createAuthenticationRequest(uint8_t* buffer, uint32_t bufferSize, uint32_t* length) override;
    bool createAuthenticationResponse(uint8_t* buffer, uint32_t bufferSize, uint32_t* length) override;
    bool createShutdownMessage(uint8_t* buffer, uint32_t bufferSize, uint32_t* length) override;
    bool createErrorMessage(uint8_t* buffer, uint32_t bufferSize, uint32_t* length, const std::string& text) override;
    bool handleAuthenticationRequest(const uint8_t* message, uint32_t size) override;
    bool handleAuthenticationResponse(const uint8_t* message, uint32_t size) override;
    bool handleShutdownMessage(const uint8_t* message, uint32_t size) override;
    bool parseErrorMessage(const uint8_t* message, uint32_t size, std::string& text) override;
    bool encryptPayload(uint8_t* buffer, uint32_t bufferSize, uint32_t* length, const uint8_t* plain,
                        uint32_t plainSize) override;
    bool decryptPayload(const uint8_t* message, uint32_t size, uint8_t* plain, uint32_t plainBufferSize,
                        uint32_t* plainSize) override;
    uint32_t getMaxPayloadSize(uint32_t bufferSize) override;
    bool isSecure() override;
    void setLogCallback(LogCallback callback) override;

    // Copies the text into a fixed buffer: at most bufferSize - 1 bytes and a terminating NUL.
    bool parseErrorMessage(const uint8_t* message, uint32_t size, char* text, uint32_t textBufferSize);
    // Installs a 32-byte session key and recomputes counters and IV as after a derivation.
    bool setCommunicationKey(const uint8_t* key, uint32_t length);
    bool getCommunicationKey(uint8_t* key, uint32_t length) const;
    // Whether the Base64 PEM certificate chains to the PEM root file; true when no root is given.
    bool verifyPeerCertificate(const std::string& certificateBase64, const std::string& rootPath);

    uint8_t flags() const { return m_flags; }
    int curveId() const { return m_curveId; }

private:
    bool buildAuthenticationMessage(uint8_t type, int curveId, uint8_t* buffer, uint32_t bufferSize, uint32_t* length);
    int parseAuthenticationMessage(uint8_t type, const uint8_t* message, uint32_t size);
    void waitForKeyFiles();
    bool loadSigner();
    bool generateEphemeralKey(int nid);
    bool deriveCommunicationKey();
    void installKey();
    void ivFor(uint32_t counter, uint8_t* iv) const;
    void freeKeys();

    void log(LogLevel level, const std::string& text) const;
    void logError(const std::string& text) const; // with the "secureCommunicationCtrl, Error = " prefix
    void reportOpenSslFailure() const;

    std::string m_rootCertificatePath;
    std::string m_keyDirectory;
    uint8_t m_flags = 0;
    int m_curveId = 0;
    EvpPkeyPtr m_ownKey;
    PkeyCtxPtr m_parameterContext;
    EvpPkeyPtr m_peerKey;
    std::array<uint8_t, 32> m_key{};
    std::array<uint8_t, 16> m_iv{};
    bool m_haveKey = false;
    uint32_t m_sendCounter = 0;
    uint32_t m_receiveCounter = 0;
    // One context per direction, keyed once per session; each payload only sets its IV.
    CipherCtxPtr m_encryptContext;
    CipherCtxPtr m_decryptContext;
    std::string m_ownCertificate; // Base64 of the certificate file
    std::unique_ptr<Signer> m_signer;
    std::unique_ptr<Verifier> m_verifier;
    LogCallback m_logCallback;
    FilePtr m_diagnostics;
};

} // namespace cryptutils
