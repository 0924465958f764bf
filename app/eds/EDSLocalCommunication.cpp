#include "eds/EDSLocalCommunication.h"

#include "eds/EDSLocalCommunicationConnection.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <singleinstance/RuntimeFolder.h>

#include <QLocalServer>

EDSLocalCommunication::EDSLocalCommunication(const QString& serverName)
    : m_serverName(serverName), m_serverPath(singleinstance::runtimePath(serverName))
{
}

EDSLocalCommunication::~EDSLocalCommunication()
{
    LOL_DEBUG << "[EDSLocalCommunication::~EDSLocalCommunication] Cleaning up.";
    mpStopCommunication();
    // Connections accepted by a server are left to their peers while the channel lives; with the
    // channel gone nobody could reach them any more.
    qDeleteAll(m_connections);
    m_connections.clear();
    LOL_DEBUG << "[EDSLocalCommunication::~EDSLocalCommunication] Cleaned up.";
}

void EDSLocalCommunication::deleteServer()
{
    if (!m_server)
        return;
    disconnect(m_server, nullptr, this, nullptr);
    m_server->close(); // removes the socket file at once, also when no event loop runs any more
    m_server->deleteLater();
    m_server = nullptr;
}

bool EDSLocalCommunication::mpStartCommunication(int mode, QLocalSocket::LocalSocketError* error)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        deleteServer();
        m_state = None;
        bool ok = false;
        switch (mode) {
        case 0:
            ok = mpTryToConnect(error);
            if (!ok) {
                LOL_DEBUG << "[EDSLocalCommunication::mpStartCommunication] Could not connect with server in "
                             "LocalCommunication.";
                ok = mpTryToCreateServer();
            }
            break;
        case 1:
            return mpTryToConnect(error);
        case 2:
            ok = mpTryToCreateServer();
            break;
        default:
            return false;
        }
        if (ok)
            return true;
        LOL_DEBUG << "[EDSLocalCommunication::mpStartCommunication] Could not create server in LocalCommunication.";
        LOL_DEBUG << "[EDSLocalCommunication::mpStartCommunication] Attempting to remove server file.";
        if (m_serverPath.isEmpty() || !QLocalServer::removeServer(m_serverPath))
            return false;
        LOL_DEBUG << "[EDSLocalCommunication::mpStartCommunication] Server file removed successfully.";
    }
    return false;
}

bool EDSLocalCommunication::mpTryToConnect(QLocalSocket::LocalSocketError* error)
{
    if (m_serverPath.isEmpty()) {
        if (error)
            *error = QLocalSocket::ServerNotFoundError;
        return false;
    }
    auto* socket = new QLocalSocket();
    socket->connectToServer(m_serverPath, QIODevice::ReadWrite);
    if (socket->waitForConnected(500)) {
        mpAddConnection(socket);
        LOL_DEBUG << "[EDSLocalCommunication::mpStartCommunication] Connected with server in LocalCommunication.";
        m_state = Client;
        return true;
    }
    if (error)
        *error = socket->error();
    delete socket;
    return false;
}

bool EDSLocalCommunication::mpTryToCreateServer()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &EDSLocalCommunication::mpOnNewLocalSocketConnection);
    if (!m_serverPath.isEmpty() && m_server->listen(m_serverPath)) {
        LOL_DEBUG << "[EDSLocalCommunication::mpTryToCreateServer] Listening as server in LocalCommunication.";
        LOL_DEBUG << "[EDSLocalCommunication::mpStartCommunication] Server created in LocalCommunication.";
        m_state = Server;
        return true;
    }
    LOL_DEBUG << "[EDSLocalCommunication::mpTryToCreateServer] Attempt to listen as server in LocalCommunication failed.";
    return false;
}

void EDSLocalCommunication::mpStopCommunication()
{
    LOL_DEBUG << "[EDSLocalCommunication::mpStopCommunication]";
    if (m_server) {
        LOL_DEBUG << "[EDSLocalCommunication::mpStopCommunication] Deleting server.";
        deleteServer();
        return;
    }
    qDeleteAll(m_connections);
    m_connections.clear();
}

void EDSLocalCommunication::mpSendMessage(const QString& text)
{
    LOL_DEBUG << "Sending message <<" << text << ">> to other side in LocalCommunication.";
    for (EDSLocalCommunicationConnection* connection : qAsConst(m_connections))
        connection->mpSendMessage(text);
}

void EDSLocalCommunication::mpOnNewLocalSocketConnection()
{
    while (m_server && m_server->hasPendingConnections()) {
        LOL_DEBUG << "New connection in LocalCommunication.";
        mpAddConnection(m_server->nextPendingConnection());
    }
}

void EDSLocalCommunication::mpAddConnection(QLocalSocket* apConnection)
{
    if (!apConnection)
        return;
    auto* connection = new EDSLocalCommunicationConnection(apConnection);
    connect(connection, &EDSLocalCommunicationConnection::sgDisconnected, this,
            &EDSLocalCommunication::mpOnConnectionDisconnected);
    connect(connection, &EDSLocalCommunicationConnection::sgMessageReceived, this,
            &EDSLocalCommunication::sgMessageReceivedFromOtherInstance);
    m_connections.append(connection);
    const uint count = uint(m_connections.size());
    emit sgNumberOfConnectionsChanged(count - 1, count);
}

void EDSLocalCommunication::mpOnConnectionDisconnected()
{
    mpRemoveConnection(qobject_cast<EDSLocalCommunicationConnection*>(sender()));
}

void EDSLocalCommunication::mpRemoveConnection(EDSLocalCommunicationConnection* apConnection)
{
    if (!apConnection || !m_connections.contains(apConnection))
        return;
    apConnection->disconnect(this);
    apConnection->deleteLater();
    m_connections.removeAll(apConnection);
    const uint count = uint(m_connections.size());
    emit sgNumberOfConnectionsChanged(count + 1, count);
}
