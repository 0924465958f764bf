#pragma once

// Message layer of the secure USB link to a Gen2/Gen3 Button: a signed ECDH exchange, then
// AES-256-GCM payloads. Owns no transport and no thread; one instance is used from one thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace cryptutils {

class SecureDongleCommunication {
public:
    enum MessageType {
        MT_INSUFFICIENT_BYTES = 0,
        MT_INVALID = 1,
        MT_UNKNOWN = 2,
        MT_AUTH_REQ = 3,
        MT_AUTH_RES = 4,
        MT_SHUTDOWN = 5,
        MT_PAYLOAD = 6,
        MT_ERROR = 7,
    };

    enum LogLevel {
        LOG_ERROR = 0,
        LOG_WARNING = 1,
        LOG_INFO = 2,
    };

    using LogCallback = std::function<void(LogLevel, const std::string&)>;

    // Every size is at most 65535; lengths are written only on success.
    virtual ~SecureDongleCommunication() = default;
    // Always writes messageSize (0 unless a whole message is there).
    virtual MessageType getMessageType(const uint8_t* data, uint32_t size, uint32_t* messageSize) = 0;
    // Initiator: a request on curve number 9 (sect283k1).
    virtual bool createAuthenticationRequest(uint8_t* buffer, uint32_t bufferSize, uint32_t* length) = 0;
    // Responder: a response on the curve of the handled request; derives the session key.
    virtual bool createAuthenticationResponse(uint8_t* buffer, uint32_t bufferSize, uint32_t* length) = 0;
    virtual bool createShutdownMessage(uint8_t* buffer, uint32_t bufferSize, uint32_t* length) = 0;
    virtual bool createErrorMessage(uint8_t* buffer, uint32_t bufferSize, uint32_t* length, const std::string& text) = 0;
    virtual bool handleAuthenticationRequest(const uint8_t* message, uint32_t size) = 0;
    virtual bool handleAuthenticationResponse(const uint8_t* message, uint32_t size) = 0;
    virtual bool handleShutdownMessage(const uint8_t* message, uint32_t size) = 0;
    virtual bool parseErrorMessage(const uint8_t* message, uint32_t size, std::string& text) = 0;
    // plainSize is at most getMaxPayloadSize(bufferSize). The send counter moves on success only.
    virtual bool encryptPayload(uint8_t* buffer, uint32_t bufferSize, uint32_t* length, const uint8_t* plain,
                                uint32_t plainSize) = 0;
    // The receive counter moves on success only.
    virtual bool decryptPayload(const uint8_t* message, uint32_t size, uint8_t* plain, uint32_t plainBufferSize,
                                uint32_t* plainSize) = 0;
    virtual uint32_t getMaxPayloadSize(uint32_t bufferSize) = 0;
    virtual bool isSecure() = 0;
    virtual void setLogCallback(LogCallback callback) = 0;
};

// Empty arguments select "/usr/velto/data/cert/LumaportalRootCert.cert" and "/usr/velto/data/eeprom/".
// The device certificate and key are keyDirectory + "/certificate" and keyDirectory + "/privateKey".
std::unique_ptr<SecureDongleCommunication> createSecureDongleCommunication(const std::string& rootCertificatePath,
                                                                           const std::string& keyDirectory);

// TLS named-curve number -> OpenSSL NID (0 when not in the table), and back (0 when absent).
int ConvertCurveIdToNid(int curveId);
int ConvertNidToCurveId(int nid);

} // namespace cryptutils
