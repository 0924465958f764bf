#include "network/TCPConnection.h"

#include "Socket.h"
#include "WorkerThread.h"
#include "network/PlatformSocket.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace network {

namespace {
constexpr int kSendAttempts = 3;
constexpr int kSendPollMs = 1000;
constexpr int kListenBacklog = 8;
} // namespace

TCPConnection::TCPConnection(std::unique_ptr<PlatformSocket> socket, const std::string& address, uint16_t port,
                             uint64_t receiveBufferSize, bool connect)
    : m_activeSocket(new Socket(std::move(socket), Tcp)), m_receiveBufferSize(receiveBufferSize)
{
    if (connect) {
        if (!m_activeSocket->connect(address, port) || !m_activeSocket->setNoDelay(true))
            reportCurrentError(); // no callback yet: the error stays in the socket for the first one
        return;
    }
    if (!m_activeSocket->listen(address, port, false, false, kListenBacklog)
        || !m_activeSocket->setNoDelay(true)) {
        reportCurrentError();
    }
    m_listeningSocket = std::move(m_activeSocket);
    m_receiveThread.reset(new WorkerThread([this] { serveLoop(); }));
}

TCPConnection::TCPConnection(std::unique_ptr<Socket> connected, uint64_t receiveBufferSize)
    : m_activeSocket(std::move(connected)), m_receiveBufferSize(receiveBufferSize)
{
}

TCPConnection::~TCPConnection()
{
    close();
    if (m_receiveThread && m_receiveThread->joinable())
        m_receiveThread->join();
    m_receiveThread.reset();
    m_listeningSocket.reset();
    m_activeSocket.reset();
}

Socket* TCPConnection::active() const
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    return m_activeSocket.get();
}

bool TCPConnection::isConnected() const
{
    if (m_gate.isClosed())
        return false;
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_activeSocket)
        return m_activeSocket->isValid();
    if (m_listeningSocket)
        return m_listeningSocket->isValid();
    return false;
}

void TCPConnection::setReceiveCallback(ReceiveCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_receiveMutex);
    m_hasReceiveCallback = static_cast<bool>(callback);
    m_receiveCallback = std::move(callback);
}

void TCPConnection::setErrorCallback(ErrorCallback callback)
{
    const bool receiveWasEmpty = !m_hasReceiveCallback;
    {
        std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
        m_errorCallback = std::move(callback);
    }
    if (!m_errorMessageCallback && receiveWasEmpty)
        reportCurrentError();
}

void TCPConnection::setErrorMessageCallback(ErrorMessageCallback callback)
{
    const bool receiveWasEmpty = !m_hasReceiveCallback;
    {
        std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
        m_errorMessageCallback = std::move(callback);
    }
    if (!m_errorCallback && receiveWasEmpty)
        reportCurrentError();
}

void TCPConnection::close()
{
    // Shut first, so that reports caused by closing the sockets are not delivered; closing the
    // sockets wakes a callback blocked in send; then wait for callbacks running on other threads.
    m_gate.shut();
    {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        if (m_activeSocket)
            m_activeSocket->close();
        if (m_listeningSocket)
            m_listeningSocket->close();
    }
    m_gate.waitForPasses();
}

bool TCPConnection::setTcpExtra(int32_t value)
{
    Socket* socket = active();
    return socket ? socket->setTcpExtra(value) : false;
}

bool TCPConnection::setKeepAlive(const KeepAlive& keepAlive)
{
    Socket* socket = active();
    return socket ? socket->setKeepAlive(keepAlive) : false;
}

void TCPConnection::startReceiving()
{
    if (m_receiveThread || m_listeningSocket)
        return;
    if (isConnected())
        m_receiveThread.reset(new WorkerThread([this] { receiveLoop(); }));
}

void TCPConnection::reportError(error::Error code, const std::string& text)
{
    CallbackGate::Pass pass(m_gate);
    if (!pass)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_errorMutex);
    if (m_errorCallback)
        m_errorCallback(code);
    if (m_errorMessageCallback)
        m_errorMessageCallback(code, text.empty() ? error::errorToString(code) : text);
}

void TCPConnection::reportCurrentError()
{
    Socket* socket = active();
    if (socket && socket->getLastError() != error::NoError)
        reportError(socket->getLastError(), socket->getLastErrorText());
}

void TCPConnection::receiveLoop()
{
    Socket* socket = active();
    if (!socket)
        return;
    const uint64_t capacity = std::min<uint64_t>(m_receiveBufferSize, INT_MAX);
    std::vector<unsigned char> buffer(capacity, 0);
    do {
        const int64_t received = socket->receive(capacity ? buffer.data() : nullptr, static_cast<int64_t>(capacity));
        if (received < 0) {
            reportCurrentError();
        } else if (received > 0) {
            CallbackGate::Pass pass(m_gate);
            std::lock_guard<std::recursive_mutex> lock(m_receiveMutex);
            if (pass && m_receiveCallback)
                m_receiveCallback(buffer.data(), received);
        }
    } while (socket->isValid() && socket->getLastError() == error::NoError);
    reportCurrentError();
}

void TCPConnection::serveLoop()
{
    for (;;) {
        if (!m_listeningSocket || m_gate.isClosed())
            return;
        std::unique_ptr<Socket> peer = m_listeningSocket->accept();
        {
            std::lock_guard<std::mutex> lock(m_socketMutex);
            m_activeSocket = std::move(peer); // the previous peer's socket closes here
            if (!m_activeSocket)
                return;
            if (m_gate.isClosed())
                m_activeSocket->close();
        }
        receiveLoop();
    }
}

bool TCPConnection::send(const unsigned char* data, uint64_t length)
{
    Socket* socket = active();
    if (!isConnected() || !socket) {
        reportError(error::InvalidSocket, std::string());
        return false;
    }
    if (!data || length == 0 || static_cast<int64_t>(length) < 0) {
        reportError(error::BufferError, std::string());
        return false;
    }
    const int64_t sent = socket->send(data, static_cast<int64_t>(length));
    if (sent < 0) {
        reportCurrentError();
        return false;
    }
    if (static_cast<uint64_t>(sent) == length)
        return true;
    return sendRemainder(*socket, data + sent, length - static_cast<uint64_t>(sent));
}

bool TCPConnection::sendRemainder(Socket& socket, const unsigned char* data, uint64_t remaining)
{
    for (int attempt = 0; attempt < kSendAttempts && remaining > 0; ++attempt) {
        if (socket.poll(Write, kSendPollMs)) {
            const int64_t sent = socket.send(data, static_cast<int64_t>(remaining));
            if (sent < 0) {
                reportCurrentError();
                return false;
            }
            data += sent;
            remaining -= static_cast<uint64_t>(sent);
        }
    }
    return remaining == 0;
}

uint16_t TCPConnection::getRemotePort()
{
    Socket* socket = active();
    return socket ? socket->getRemotePort() : 0;
}

std::string TCPConnection::getRemoteAddress()
{
    Socket* socket = active();
    return socket ? socket->getRemoteAddress() : std::string();
}

uint16_t TCPConnection::getPeerPort()
{
    Socket* socket = active();
    return socket ? socket->getPeerPort() : 0;
}

std::string TCPConnection::getPeerAddress()
{
    Socket* socket = active();
    return socket ? socket->getPeerAddress() : std::string();
}

} // namespace network
