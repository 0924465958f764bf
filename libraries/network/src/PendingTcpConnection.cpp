#include "PendingTcpConnection.h"

#include "network/TCPConnection.h"

namespace network {

PendingTcpConnection::PendingTcpConnection(std::unique_ptr<TCPConnection> connection)
    : m_connection(std::move(connection))
{
}

PendingTcpConnection::~PendingTcpConnection() = default;

uint16_t PendingTcpConnection::getRemotePort() { return m_connection ? m_connection->getRemotePort() : 0; }
std::string PendingTcpConnection::getRemoteAddress()
{
    return m_connection ? m_connection->getRemoteAddress() : std::string();
}
uint16_t PendingTcpConnection::getPeerPort() { return m_connection ? m_connection->getPeerPort() : 0; }
std::string PendingTcpConnection::getPeerAddress()
{
    return m_connection ? m_connection->getPeerAddress() : std::string();
}

std::unique_ptr<Connection> PendingTcpConnection::accept(ReceiveCallback onReceive)
{
    if (!m_connection)
        return nullptr;
    m_connection->setReceiveCallback(std::move(onReceive));
    m_connection->startReceiving();
    return std::move(m_connection);
}

} // namespace network
