#include "eds/EDSConnectionServer.h"

#include "connection/EDSNetworkConnection.h"
#include "connection/EDSTcpSocket.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

EDSConnectionServerHandler::~EDSConnectionServerHandler() = default;

EDSConnectionServer::EDSConnectionServer(quint16 port, QObject* parent) : QTcpServer(parent), m_port(port)
{
    connect(this, &QTcpServer::newConnection, this, &EDSConnectionServer::mpOnNewConnection);
}

EDSConnectionServer::~EDSConnectionServer()
{
    qDeleteAll(m_awaiting);
    m_awaiting.clear();
}

bool EDSConnectionServer::mpStartListening(const QHostAddress& address)
{
    return listen(address, m_port);
}

void EDSConnectionServer::mpAddHandler(EDSConnectionServerHandler* handler)
{
    if (handler && !m_handlers.contains(handler))
        m_handlers.append(handler);
}

void EDSConnectionServer::mpRemoveHandler(EDSConnectionServerHandler* handler)
{
    m_handlers.removeAll(handler);
}

void EDSConnectionServer::incomingConnection(qintptr aSocketDescriptor)
{
    LOL_DEBUG << "[EDSConnectionServer::incomingConnection] aSocketDescriptor: " << qint64(aSocketDescriptor) << ".";
    auto* socket = new EDSTcpSocket(this);
    if (!socket->setSocketDescriptor(aSocketDescriptor, QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        LOL_ERROR << "[EDSConnectionServer::incomingConnection] Could not take socket descriptor: "
                  << socket->errorString();
        delete socket;
        return;
    }
    addPendingConnection(socket);
}

void EDSConnectionServer::mpOnNewConnection()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        auto* connection = new EDSNetworkConnection(socket);
        m_awaiting.append(connection);
        connect(connection, &EDSNetworkConnection::sgDescriptorReceived, this,
                &EDSConnectionServer::mpOnDescriptorReceived, Qt::QueuedConnection);
        connect(connection, &EDSAbstractConnection::sgError, this, &EDSConnectionServer::mpOnConnectionError,
                Qt::QueuedConnection);
        connect(connection, &EDSAbstractConnection::sgDisconnected, this,
                &EDSConnectionServer::mpOnConnectionDisconnected, Qt::QueuedConnection);
        connection->mpWaitForDescriptor();
    }
}

void EDSConnectionServer::mpOnDescriptorReceived(QString descriptor)
{
    auto* connection = qobject_cast<EDSNetworkConnection*>(sender());
    if (!connection || !m_awaiting.contains(connection))
        return;
    m_awaiting.removeAll(connection);
    disconnect(connection, nullptr, this, nullptr);
    for (EDSConnectionServerHandler* handler : QList<EDSConnectionServerHandler*>(m_handlers)) {
        if (handler->mpHandleConnection(connection, descriptor))
            return;
    }
    LOL_DEBUG << "Deleting unhandled connection with descriptor <<" << descriptor << ">>";
    connection->deleteLater();
}

void EDSConnectionServer::mpDropAwaiting(EDSNetworkConnection* connection, const QString& reason)
{
    if (!connection || !m_awaiting.contains(connection))
        return;
    LOL_DEBUG << "[EDSConnectionServer::mpOnConnectionError] Pending incoming connection closed before descriptor "
                 "was received due to error <<"
              << reason << ">>.";
    m_awaiting.removeAll(connection);
    disconnect(connection, nullptr, this, nullptr);
    connection->deleteLater();
}

void EDSConnectionServer::mpOnConnectionError(QString error)
{
    mpDropAwaiting(qobject_cast<EDSNetworkConnection*>(sender()), error);
}

void EDSConnectionServer::mpOnConnectionDisconnected()
{
    mpDropAwaiting(qobject_cast<EDSNetworkConnection*>(sender()), QStringLiteral("disconnected"));
}
