#include "SslCallbackWrapperImpl.h"

#include <openssl/ssl.h>

#include <chrono>
#include <vector>

namespace tlsconnection {

SslCallbackWrapperImpl::SslCallbackWrapperImpl(std::shared_ptr<OpenSslWrapper> ssl)
    : m_ssl(std::move(ssl))
{
}

SslCallbackWrapperImpl::~SslCallbackWrapperImpl()
{
    abortHandshakeWait();
    // The close-notify this produces is not transmitted.
    if (m_initialised)
        m_ssl->shutdown();
}

void SslCallbackWrapperImpl::reportError(const std::string& text) const
{
    if (m_config.errorCallback)
        m_config.errorCallback(text);
}

size_t SslCallbackWrapperImpl::chunkSize() const
{
    return m_config.verifyDepth > 0 ? static_cast<size_t>(m_config.verifyDepth) : 1500;
}

void SslCallbackWrapperImpl::setSendCallback(Sink callback)
{
    m_send = std::move(callback);
}

void SslCallbackWrapperImpl::setReceiveCallback(Sink callback)
{
    m_receive = std::move(callback);
}

bool SslCallbackWrapperImpl::init(OpenSslWrapper::Config config, int32_t verifyDepth,
                                  OpenSslWrapper::CertificateData&& data)
{
    m_config = std::move(config);
    m_verifyDepth = verifyDepth;
    m_cipherBuffer.assign(chunkSize(), 0);
    m_plainBuffer.assign(chunkSize(), 0);
    OpenSslWrapper::Config sslConfig;
    sslConfig.verifyDepth = verifyDepth;
    sslConfig.role = m_config.role;
    sslConfig.errorCallback = m_config.errorCallback;
    sslConfig.infoCallback = m_config.infoCallback;
    m_initialised = m_ssl->init(sslConfig, std::move(data));
    return m_initialised;
}

int SslCallbackWrapperImpl::getSizeWriteBio()
{
    return m_ssl->getSizeWriteBio();
}

int SslCallbackWrapperImpl::getSizeReadBio()
{
    return m_ssl->getSizeReadBio();
}

bool SslCallbackWrapperImpl::flush()
{
    std::vector<uint8_t>& buffer = m_cipherBuffer;
    for (;;) {
        size_t read = 0;
        if (!m_ssl->readEncrypted(buffer.data(), buffer.size(), &read) || read == 0)
            return true;
        if (!m_send || !m_send(buffer.data(), static_cast<uint32_t>(read))) {
            reportError("Parent failed to send " + std::to_string(read) + "bytes");
            return false;
        }
    }
}

bool SslCallbackWrapperImpl::readAllPlaintext()
{
    std::vector<uint8_t>& buffer = m_plainBuffer;
    int ret = 0;
    for (;;) {
        size_t read = 0;
        ret = m_ssl->read(buffer.data(), buffer.size(), &read);
        if (ret != 1 || read == 0)
            break;
        if (m_receive)
            m_receive(buffer.data(), static_cast<uint32_t>(read));
    }
    if (ret == 1)
        return true;
    const int error = m_ssl->getError(ret);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return flush();
    if (error == SSL_ERROR_NONE)
        return true;
    reportError(m_ssl->errorString(error));
    return false;
}

bool SslCallbackWrapperImpl::startHandshake()
{
    if (!m_initialised)
        return false;
    const int error = m_ssl->getError(m_ssl->doHandshake());
    if (error == SSL_ERROR_NONE)
        return true;
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return flush();
    reportError(m_ssl->errorString(error));
    return false;
}

bool SslCallbackWrapperImpl::decrypt(const uint8_t* cipher, uint32_t size, uint32_t* consumed)
{
    *consumed = 0;
    if (!m_initialised)
        return false;
    size_t written = 0;
    if (!m_ssl->writeEncrypted(cipher, size, &written)) {
        reportError("failed to hand " + std::to_string(size) + " encrypted bytes to the TLS session");
        return false;
    }
    *consumed = static_cast<uint32_t>(written);
    if (!m_ssl->isInitFinished()) {
        if (!startHandshake())
            return false;
        if (!m_ssl->isInitFinished())
            return true;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handshakeDone = true;
        m_handshakeChanged.notify_all();
    }
    if (!flush())
        return false;
    return readAllPlaintext();
}

bool SslCallbackWrapperImpl::encrypt(const uint8_t* plain, uint32_t size, uint32_t* consumed)
{
    *consumed = 0;
    if (!m_initialised || !m_ssl->isInitFinished())
        return false;
    size_t written = 0;
    const int ret = m_ssl->write(plain, size, &written);
    if (ret == 1) {
        *consumed = static_cast<uint32_t>(written);
        return flush();
    }
    const int error = m_ssl->getError(ret);
    if (error == SSL_ERROR_NONE || error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return flush();
    reportError(m_ssl->errorString(error));
    return false;
}

bool SslCallbackWrapperImpl::waitForHandshake()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_handshakeChanged.wait_for(lock, std::chrono::seconds(5), [&] { return m_handshakeDone || !m_waitEnabled; });
    return m_handshakeDone;
}

bool SslCallbackWrapperImpl::isHandshakeDone()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handshakeDone;
}

void SslCallbackWrapperImpl::abortHandshakeWait()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waitEnabled = false;
    m_handshakeChanged.notify_all();
}

} // namespace tlsconnection
