/*
 * Accepts control connections on a loopback TCP server and turns each into a PeerSession that this
 * object owns until it is destroyed. Once listen() has succeeded, newConnection drives
 * onNewConnection(), which gives the session its own options and callbacks that lead back into
 * this object.
 */
#include "BaseUnitPeer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace baseunitpeer {

BaseUnitPeer::BaseUnitPeer(PeerOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_server(new QTcpServer(this)),
      m_dropsLeft(m_options.dropAtNegotiation)
{
    connect(m_server, &QTcpServer::newConnection, this, &BaseUnitPeer::onNewConnection);
}

// Sessions go first, while the members and the signal their callbacks use still exist and before
// QObject deletes the child server.
BaseUnitPeer::~BaseUnitPeer() { m_sessions.clear(); }

bool BaseUnitPeer::listen()
{
    // Loopback only: the peer is never reachable from another host.
    const QHostAddress address(m_options.address);
    if (!address.isLoopback())
        return false;
    // Listening again (after stopListening) reuses the port the clients know.
    const quint16 port = m_lastPort != 0 ? m_lastPort : m_options.port;
    if (!m_server->listen(address, port))
        return false;
    m_lastPort = m_server->serverPort();
    return true;
}

void BaseUnitPeer::stopListening() { m_server->close(); }

quint16 BaseUnitPeer::port() const { return m_server->isListening() ? m_server->serverPort() : m_lastPort; }

QString BaseUnitPeer::address() const { return QStringLiteral("%1:%2").arg(m_options.address).arg(port()); }

void BaseUnitPeer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        PeerOptions options = m_options;
        // The drop budget is spent one per connection: with dropAtNegotiation 2, the first two
        // sessions get 1 and the third gets 0.
        options.dropAtNegotiation = m_dropsLeft > 0 ? 1 : 0;
        m_dropsLeft = std::max(0, m_dropsLeft - 1);
        m_sessions.push_back(std::make_unique<PeerSession>(
            options, socket, [this] { emit changed(); }, [this](const std::string& id) -> PeerSession* {
                // An empty id finds nothing, even if some session's own sessionID is still empty.
                for (const auto& s : m_sessions)
                    if (!id.empty() && s->record().sessionID == id)
                        return s.get();
                return nullptr;
            },
            [this] { return ++m_sessionsStarted; }));
    }
    emit changed();
}

} // namespace baseunitpeer
