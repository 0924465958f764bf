#include "eds/EDSLocalCommunicationConnection.h"

#include "eds/EDSLocalSocketConnectionIODevice.h"
#include "eds/EDSMessageStream.h"

#include <QLocalSocket>

EDSLocalCommunicationConnection::EDSLocalCommunicationConnection(QLocalSocket* socket) : m_socket(socket)
{
    m_socket->setParent(nullptr);
    connect(m_socket, &QLocalSocket::disconnected, this, &EDSLocalCommunicationConnection::sgDisconnected);
    connect(m_socket, &QLocalSocket::errorOccurred, this,
            &EDSLocalCommunicationConnection::sgDisconnected);
    m_device = new EDSLocalSocketConnectionIODevice(m_socket);
    m_stream = new EDSMessageStream(m_device);
    connect(m_stream, &EDSMessageStream::sgMessageReceived, this, &EDSLocalCommunicationConnection::sgMessageReceived);
    m_stream->mpStartListening(false);
}

EDSLocalCommunicationConnection::~EDSLocalCommunicationConnection()
{
    m_socket->disconnect(this);
    delete m_stream;
    delete m_device;
    m_socket->abort();
    delete m_socket;
}

bool EDSLocalCommunicationConnection::mpSendMessage(const QString& message)
{
    const bool ok = m_stream->mpSendMessage(message);
    m_socket->flush();
    return ok;
}
