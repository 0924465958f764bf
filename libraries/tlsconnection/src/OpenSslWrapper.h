#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tlsconnection {

// One OpenSSL context and session over a pair of memory BIOs; thin operations.
class OpenSslWrapper {
public:
    struct Config {
        // The OpenSSL wrapper reads this as the chain verification depth; the callback wrapper's
        // own copy carries its I/O chunk size here instead.
        int32_t verifyDepth = 2;
        int32_t role = 1; // 0 server, 1 client
        std::function<void(const std::string&)> errorCallback;
        std::function<void(const std::string&)> infoCallback;
    };

    struct CertificateData {
        std::string caCertificates;
        std::string privateKey;
        std::string certificate;
        std::string caDirectory; // hashed CA files; empty = none
    };

    virtual ~OpenSslWrapper() = default;
    virtual bool init(const Config& config, CertificateData&& data) = 0;
    virtual void shutdown() = 0;
    virtual int write(const uint8_t* data, size_t size, size_t* written) = 0;
    virtual int read(uint8_t* data, size_t size, size_t* read) = 0;
    // Encrypted bytes out of / into the session's memory BIOs.
    virtual bool readEncrypted(uint8_t* data, size_t size, size_t* read) = 0;
    virtual bool writeEncrypted(const uint8_t* data, size_t size, size_t* written) = 0;
    virtual int getSizeWriteBio() = 0;
    virtual int getSizeReadBio() = 0;
    virtual std::string errorString(int code) = 0;
    virtual bool isInitFinished() = 0;
    virtual int doHandshake() = 0;
    // SSL_get_error for 0..8; every other value becomes 1.
    virtual int getError(int ret) = 0;
};

} // namespace tlsconnection
