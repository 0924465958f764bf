#pragma once

#include "OpenSslWrapper.h"

#include <openssl/types.h>

#include <memory>

namespace tlsconnection {

class OpenSslWrapperImpl : public OpenSslWrapper {
public:
    OpenSslWrapperImpl();
    ~OpenSslWrapperImpl() override;

    bool init(const Config& config, CertificateData&& data) override;
    void shutdown() override;
    int write(const uint8_t* data, size_t size, size_t* written) override;
    int read(uint8_t* data, size_t size, size_t* read) override;
    bool readEncrypted(uint8_t* data, size_t size, size_t* read) override;
    bool writeEncrypted(const uint8_t* data, size_t size, size_t* written) override;
    int getSizeWriteBio() override;
    int getSizeReadBio() override;
    std::string errorString(int code) override;
    bool isInitFinished() override;
    int doHandshake() override;
    int getError(int ret) override;

private:
    struct SslDeleter { void operator()(SSL* p) const; };
    struct CtxDeleter { void operator()(SSL_CTX* p) const; };

    static void infoCallbackThunk(const SSL* ssl, int where, int ret);
    bool loadCertificates();
    bool loadCaStore();
    void reportError(const std::string& text) const;
    void reportInfo(const std::string& text) const;

    Config m_config;
    CertificateData m_data;
    std::unique_ptr<SSL, SslDeleter> m_ssl;
    std::unique_ptr<SSL_CTX, CtxDeleter> m_ctx;
    std::function<void(int)> m_infoFunctor;
};

} // namespace tlsconnection
