#include "PeerDataPlane.h"

#include "PeerContentViewSender.h"

#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/MyPlatform.h"

#include <QTcpSocket>

#include <cstdio>

#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>


namespace baseunitpeer {

PeerDataPlane::PeerDataPlane(std::string encryptionKey, std::string authenticationKey, QString outputFile)
    : m_encryptionKey(std::move(encryptionKey)),
      m_authenticationKey(std::move(authenticationKey)),
      m_output(outputFile),
      m_platform(std::make_unique<MyPlatform>()),
      m_contentView(std::make_unique<PeerContentViewSender>(m_encryptionKey, m_authenticationKey))
{
    if (!outputFile.isEmpty())
        m_output.open(QIODevice::WriteOnly | QIODevice::Truncate);
    connect(&m_server, &QTcpServer::newConnection, this, &PeerDataPlane::accept);
}

PeerDataPlane::~PeerDataPlane()
{
    m_stream.reset();
    m_contentView.reset();
}

bool PeerDataPlane::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

void PeerDataPlane::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* connection = new EDSNetworkConnection(socket);
        connect(connection, &EDSNetworkConnection::sgDescriptorReceived, this, [this, connection](QString descriptor) {
            if (descriptor.endsWith(QLatin1String("/1/1/localview"))) {
                m_contentView->adopt(connection, descriptor);
                return;
            }
            m_descriptors.push_back(descriptor);
            m_stream.reset();
            m_stream = unifiedprotocoldataplane::createDataPlaneServer(m_platform.get());
            m_stream->setEventListener(this);
            m_stream->setKeys(m_encryptionKey, m_authenticationKey);
            m_stream->setNonceRange(1u << 20, 1u << 24);
            ++m_connections;
            m_stream->setChannel(
                std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, false)));
        });
        connection->mpWaitForDescriptor();
    }
}

void PeerDataPlane::connectedEvent()
{
    std::fprintf(stderr, "data connection %d encrypted\n", m_connections);
}

void PeerDataPlane::videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                                    uint32_t length)
{
    if (m_output.isOpen())
        m_output.write(reinterpret_cast<const char*>(data), qint64(length));
    m_output.flush();
    m_records.push_back(FrameRecord{header.word2, header.word3, header.word4, header.value2, m_connections});
    ++m_frames;
    if (m_acknowledging)
        acknowledge(header.value2);
    emit frameReceived(m_frames);
}

void PeerDataPlane::acknowledge(uint32_t frameNumber)
{
    if (m_stream)
        m_stream->sendAck(unifiedprotocoldataplane::FrameAck{frameNumber, 0, 0, 0, 0});
}

void PeerDataPlane::dropConnection()
{
    m_stream.reset();
}

} // namespace baseunitpeer
