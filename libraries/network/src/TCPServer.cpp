#include "network/TCPServer.h"

#include "PendingTcpConnection.h"
#include "Socket.h"
#include "network/PlatformSocket.h"
#include "network/TCPConnection.h"

namespace network {

TCPServer::TCPServer(std::unique_ptr<PlatformSocket> socket, factory::TcpServerOptions options)
    : m_socket(new Socket(std::move(socket), Tcp)), m_options(options)
{
}

TCPServer::~TCPServer()
{
    m_running.exchange(false);
    m_socket->close(); // wakes the blocked accept, which reports Interrupted once
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    m_newConnectionCallback = nullptr;
    m_errorCallback = nullptr;
    m_errorMessageCallback = nullptr;
}

bool TCPServer::listen(const std::string& address, uint16_t port)
{
    if (!m_socket->listen(address, port, m_options.reuseAddress, m_options.ipExtra, m_options.backlog)) {
        reportError(m_socket->getLastError(), m_socket->getLastErrorText());
        return false;
    }
    m_running.exchange(true);
    m_acceptThread = std::thread(&TCPServer::acceptLoop, this);
    return true;
}

void TCPServer::setNewConnectionCallback(NewConnectionCallback callback)
{
    m_newConnectionCallback = std::move(callback);
}

void TCPServer::setErrorCallback(ErrorCallback callback)
{
    m_errorCallback = std::move(callback);
    if (!m_errorMessageCallback && m_socket->getLastError() != error::NoError)
        reportError(m_socket->getLastError(), m_socket->getLastErrorText());
}

void TCPServer::setErrorMessageCallback(ErrorMessageCallback callback)
{
    m_errorMessageCallback = std::move(callback);
    if (!m_errorCallback && m_socket->getLastError() != error::NoError)
        reportError(m_socket->getLastError(), m_socket->getLastErrorText());
}

bool TCPServer::isListening() { return m_socket->isValid(); }

uint16_t TCPServer::localPort() { return m_socket->isValid() ? m_socket->localPort() : 0; }

void TCPServer::reportError(error::Error code, const std::string& text)
{
    if (m_errorCallback)
        m_errorCallback(code);
    if (m_errorMessageCallback)
        m_errorMessageCallback(code, text.empty() ? error::errorToString(code) : text);
}

void TCPServer::acceptLoop()
{
    do {
        std::unique_ptr<Socket> peer = m_socket->accept();
        if (!peer) {
            reportError(m_socket->getLastError(), m_socket->getLastErrorText());
            if (!m_socket->isValid())
                break; // closed: only the destructor does that
            continue;
        }
        if (!m_newConnectionCallback)
            continue; // the peer's socket closes here
        std::unique_ptr<TCPConnection> connection(new TCPConnection(std::move(peer), kAcceptedReceiveBufferSize));
        connection->setTcpExtra(m_options.tcpExtraValue);
        connection->setKeepAlive(m_options.keepAlive);
        m_newConnectionCallback(
            std::unique_ptr<PendingConnection>(new PendingTcpConnection(std::move(connection))));
    } while (m_running);
}

} // namespace network
