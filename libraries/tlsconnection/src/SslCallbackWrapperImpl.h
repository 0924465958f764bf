#pragma once

#include "SslCallbackWrapper.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace tlsconnection {

// Not thread-safe apart from the handshake flag: one thread at a time drives encrypt, decrypt
// and startHandshake (the constructor's thread before the connection's threads start, the
// processing thread afterwards).
class SslCallbackWrapperImpl : public SslCallbackWrapper {
public:
    explicit SslCallbackWrapperImpl(std::shared_ptr<OpenSslWrapper> ssl);
    ~SslCallbackWrapperImpl() override;

    bool encrypt(const uint8_t* plain, uint32_t size, uint32_t* consumed) override;
    bool decrypt(const uint8_t* cipher, uint32_t size, uint32_t* consumed) override;
    void setSendCallback(Sink callback) override;
    void setReceiveCallback(Sink callback) override;
    bool init(OpenSslWrapper::Config config, int32_t verifyDepth, OpenSslWrapper::CertificateData&& data) override;
    int getSizeWriteBio() override;
    int getSizeReadBio() override;
    bool waitForHandshake() override;
    bool isHandshakeDone() override;
    bool startHandshake() override;
    void abortHandshakeWait() override;

private:
    bool flush();
    bool readAllPlaintext();
    void reportError(const std::string& text) const;
    size_t chunkSize() const;

    OpenSslWrapper::Config m_config;
    int32_t m_verifyDepth = 0;
    std::shared_ptr<OpenSslWrapper> m_ssl;
    Sink m_send;
    Sink m_receive;
    std::vector<uint8_t> m_cipherBuffer; // flush
    std::vector<uint8_t> m_plainBuffer;  // readAllPlaintext
    bool m_initialised = false;
    bool m_waitEnabled = true;
    std::mutex m_mutex;
    std::condition_variable m_handshakeChanged;
    bool m_handshakeDone = false;
};

} // namespace tlsconnection
