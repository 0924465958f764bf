#include "BaseUnitPeer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace baseunitpeer {

BaseUnitPeer::BaseUnitPeer(PeerOptions options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &BaseUnitPeer::onNewConnection);
}

BaseUnitPeer::~BaseUnitPeer() { m_sessions.clear(); }

bool BaseUnitPeer::listen()
{
    // Loopback only: the peer is never reachable from another host.
    const QHostAddress address(m_options.address);
    if (!address.isLoopback())
        return false;
    return m_server->listen(address, m_options.port);
}

quint16 BaseUnitPeer::port() const { return m_server->serverPort(); }

QString BaseUnitPeer::address() const { return QStringLiteral("%1:%2").arg(m_options.address).arg(port()); }

void BaseUnitPeer::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection())
        m_sessions.push_back(std::make_unique<PeerSession>(
            m_options, socket, [this] { emit changed(); }, [this](const std::string& id) -> PeerSession* {
                for (const auto& s : m_sessions)
                    if (!id.empty() && s->record().sessionID == id)
                        return s.get();
                return nullptr;
            }));
    emit changed();
}

} // namespace baseunitpeer
