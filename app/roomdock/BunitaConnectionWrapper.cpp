#include "roomdock/BunitaConnectionWrapper.h"

#include "roomdock/ConnectionSettings.h"

#include <bunita/src/connection/connection.h>
#include <bunita/src/connection/dtls_connection_context.h>
#include <certificatehelper/Certificate.h>
#include <certificatehelper/PrivateKey.h>

namespace lpconference {

BunitaConnectionWrapper::BunitaConnectionWrapper() = default;

BunitaConnectionWrapper::~BunitaConnectionWrapper()
{
    m_connection.reset();
    m_client.reset();
}

bool BunitaConnectionWrapper::connect(const ConnectionSettings& settings)
{
    m_connection.reset();
    m_client.reset();
    m_certificate.reset();
    m_key.reset();
    bunita::connection::DtlsConfig config;
    config.address = settings.host;
    config.port = settings.port;
    if (settings.useFiles) {
        config.certificateFile = settings.certificateFile;
        config.privateKeyFile = settings.keyFile;
    } else {
        m_certificate = std::make_unique<certificatehelper::Certificate>(settings.certificatePem, certificatehelper::PEM);
        m_key = std::make_unique<certificatehelper::PrivateKey>(settings.keyPem, certificatehelper::PEM);
        config.certificate = m_certificate->get();
        config.privateKey = m_key->get();
    }
    config.caFile = settings.caFile;
    m_client = std::make_unique<bunita::connection::DtlsClient>(config);
    m_connection = m_client->connect(500);
    return m_connection != nullptr;
}

bool BunitaConnectionWrapper::send(const uint8_t* data, size_t length)
{
    return m_connection && m_connection->send(data, length);
}

bool BunitaConnectionWrapper::receive(uint8_t* buffer, size_t& capacity)
{
    return m_connection && m_connection->receive(buffer, capacity);
}

bool BunitaConnectionWrapper::hasData() { return m_connection && m_connection->isReadable(); }

bool BunitaConnectionWrapper::canSend() { return m_connection && m_connection->isWritable(); }

void BunitaConnectionWrapper::close()
{
    if (m_connection)
        m_connection->close();
    m_connection.reset();
    m_client.reset();
    m_certificate.reset();
    m_key.reset();
}

} // namespace lpconference
