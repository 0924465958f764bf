#include "Socket.h"

#include "network/AddressInfo.h"
#include "network/PlatformSocket.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace network {

namespace {
// Pause after a failed accept that left the socket valid (EMFILE, for example): retrying at once would
// spin a core. It is cut short when the socket is closed.
constexpr int kAcceptRetryMs = 100;
constexpr int kAcceptRetryStepMs = 10;
} // namespace

Socket::Socket(std::unique_ptr<PlatformSocket> platform, SocketKind kind)
    : m_platform(std::move(platform)), m_kind(kind)
{
    m_lastError = m_platform->getLastError();
}

Socket::Socket(SocketKind kind, std::unique_ptr<PlatformSocket> platform, std::unique_ptr<AddressInfo> addressInfo)
    : m_platform(std::move(platform)), m_kind(kind)
{
    m_lastError = m_platform->getLastError();
    m_addressInfo = std::move(addressInfo);
}

Socket::~Socket()
{
    if (isValid())
        m_platform->close();
}

std::string Socket::getLastErrorText() const
{
    std::lock_guard<std::mutex> lock(m_textMutex);
    return m_lastErrorText;
}

void Socket::updateError()
{
    const error::Error code = m_platform->getLastError();
    std::string text = m_platform->getLastErrorText();
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_lastErrorText = std::move(text);
    }
    m_lastError = code;
}

void Socket::setError(error::Error code) { m_lastError = code; }

bool Socket::open(const std::string& address, uint16_t port)
{
    if (isValid())
        m_platform->close();
    const SocketKind kind = (m_kind == Udp || m_kind == Tcp) ? m_kind : Raw;
    auto entries = m_platform->resolve(address, port, kind);
    for (auto& entry : entries) {
        m_platform->create(entry->family(), entry->socketType(), entry->protocol());
        if (m_platform->isValid()) {
            m_addressInfo = std::move(entry);
            return true;
        }
    }
    updateError();
    return false;
}

bool Socket::connect(const std::string& address, uint16_t port)
{
    if (!open(address, port))
        return false;
    if (m_kind == Udp)
        return bind();
    if (!m_platform->connect(*m_addressInfo)) {
        updateError();
        close();
        return false;
    }
    return true;
}

bool Socket::bind()
{
    if (!m_addressInfo || !m_platform->bind(*m_addressInfo)) {
        updateError();
        return false;
    }
    return true;
}

bool Socket::listen(const std::string& address, uint16_t port, bool reuseAddress, bool ipExtra, int32_t backlog)
{
    (void)reuseAddress;
    if (!open(address, port))
        return false;
    // Listening sockets always reuse the address: here that only lets a restarted server bind over
    // connections left in TIME_WAIT; a live listener on the port still refuses with AddressInUse.
    bool ok = setReuseAddress();
    if (ok && ipExtra)
        ok = setIpExtra();
    if (ok)
        ok = bind();
    if (ok && !m_platform->listen(backlog)) {
        updateError();
        ok = false;
    }
    // A socket that does not listen must not look valid (isListening is isValid).
    if (!ok)
        m_platform->close();
    return ok;
}

bool Socket::listenAnyAddress(uint16_t port, bool reuseAddress, bool ipExtra, int32_t backlog)
{
    return listen(std::string(), port, reuseAddress, ipExtra, backlog);
}

std::unique_ptr<Socket> Socket::accept()
{
    if (m_kind != Tcp) {
        setError(error::ProtocolError);
        return nullptr;
    }
    while (isValid() && getLastError() != error::Interrupted) {
        errno = 0;
        AcceptResult result = m_platform->accept(*m_addressInfo);
        if (result.socket && result.socket->isValid())
            return std::unique_ptr<Socket>(new Socket(m_kind, std::move(result.socket), std::move(result.peer)));
        updateError();
        if (result.socket)
            result.socket->close();
        for (int waited = 0; waited < kAcceptRetryMs && isValid() && getLastError() != error::Interrupted;
             waited += kAcceptRetryStepMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(kAcceptRetryStepMs));
    }
    // Closed before the accept began, or while it waited: either way the wait was interrupted.
    if (!isValid())
        setError(error::Interrupted);
    return nullptr;
}

void Socket::close()
{
    if (isValid())
        m_platform->close();
}

bool Socket::isValid() const { return m_platform->isValid(); }

bool Socket::poll(int direction, int32_t timeoutMilliseconds)
{
    PollDirection native = Read;
    if (direction == 1)
        native = Write;
    else if (direction == 2)
        native = ReadWrite;
    return m_platform->poll(native, timeoutMilliseconds);
}

int64_t Socket::receive(unsigned char* buffer, int64_t capacity)
{
    if (!buffer) {
        setError(error::BufferError);
        return -1;
    }
    for (;;) {
        const int64_t received = m_platform->receive(buffer, capacity);
        if (received == 0) {
            // The peer closed its side (or, for UDP, a zero-length datagram): the end.
            setError(error::ConnectionAborted);
            close();
            return 0;
        }
        if (received > 0)
            return received;
        updateError();
        // A UDP socket hears "port unreachable" for an earlier datagram as a reset: not an end.
        if (m_kind == Udp && getLastError() == error::ConnectionReset && isValid()) {
            setError(error::NoError);
            continue;
        }
        return received;
    }
}

int64_t Socket::receiveFrom(unsigned char* buffer, int64_t capacity, std::string& fromAddress, uint16_t& fromPort)
{
    if (m_kind != Udp) {
        setError(error::ProtocolError);
        return -1;
    }
    const int64_t received = m_platform->receiveFrom(buffer, capacity, fromAddress, fromPort);
    if (received <= 0)
        updateError();
    return received;
}

int64_t Socket::send(const unsigned char* data, int64_t length)
{
    if (!isValid())
        return 0;
    const int64_t sent = m_platform->send(data, length);
    if (sent >= 0)
        return sent;
    updateError();
    if (sent == -2) {
        setError(error::BufferError);
        return -1;
    }
    return sent;
}

int64_t Socket::sendTo(const unsigned char* data, int64_t length, const std::string& address, uint16_t port)
{
    if (m_kind != Udp) {
        setError(error::ProtocolError);
        return -1;
    }
    auto entries = m_platform->resolve(address, port, m_kind);
    if (entries.empty()) {
        updateError();
        return 0;
    }
    const int64_t sent = m_platform->sendTo(data, length, *entries.front());
    if (sent < 0) {
        updateError();
        if (sent == -2) {
            setError(error::BufferError);
            return -1;
        }
    }
    return sent;
}

bool Socket::setOption(int level, int option, const void* value, int32_t length)
{
    if (option == KeepAliveOption) {
        if (length != static_cast<int32_t>(sizeof(KeepAlive)))
            return false;
        if (!m_platform->setKeepAlive(*static_cast<const KeepAlive*>(value))) {
            updateError();
            return false;
        }
        return true;
    }
    const int nativeOption = toNativeOptionName(option);
    if (nativeOption == 0)
        return false; // not supported here: nothing recorded, no socket touched
    if (!m_platform->setOption(toNativeOptionLevel(level), nativeOption, value, length)) {
        updateError();
        return false;
    }
    return true;
}

bool Socket::getOption(int level, int option, void* value, int32_t* length)
{
    const int nativeOption = toNativeOptionName(option);
    if (nativeOption == 0)
        return false;
    if (!m_platform->getOption(toNativeOptionLevel(level), nativeOption, value, length)) {
        updateError();
        return false;
    }
    return true;
}

bool Socket::setProtocolOption(int option, const void* value, int32_t length)
{
    if (m_kind == Raw)
        return false;
    return setOption(m_kind == Tcp ? TcpLevel : UdpLevel, option, value, length);
}

bool Socket::setNoDelay(bool on)
{
    if (m_kind != Tcp) {
        setError(error::ProtocolError);
        return false;
    }
    const int32_t value = on ? 1 : 0;
    return setProtocolOption(NoDelay, &value, sizeof(value));
}

bool Socket::setReceiveBufferSize(int32_t size)
{
    if (size < 0) {
        setError(error::BufferError);
        return false;
    }
    return setOption(SocketLevel, ReceiveBufferSize, &size, sizeof(size));
}

bool Socket::setSendBufferSize(int32_t size)
{
    if (size < 0) {
        setError(error::BufferError);
        return false;
    }
    return setOption(SocketLevel, SendBufferSize, &size, sizeof(size));
}

bool Socket::setReuseAddress()
{
    const int32_t value = 1;
    return setOption(SocketLevel, ReuseAddress, &value, sizeof(value));
}

bool Socket::setIpExtra()
{
    const int32_t value = 1;
    return setOption(IpLevel, IpExtra, &value, sizeof(value));
}

bool Socket::setTcpExtra(int32_t value)
{
    if (m_kind != Tcp) {
        setError(error::ProtocolError);
        return false;
    }
    if (value < 0) {
        setError(error::BufferError);
        return false;
    }
    return setProtocolOption(TcpExtra, &value, sizeof(value));
}

bool Socket::setKeepAlive(const KeepAlive& keepAlive)
{
    if (m_kind != Tcp) {
        setError(error::ProtocolError);
        return false;
    }
    return setProtocolOption(KeepAliveOption, &keepAlive, sizeof(keepAlive));
}

int32_t Socket::getReceiveBufferSize()
{
    int32_t value = 0;
    int32_t length = sizeof(value);
    if (!getOption(SocketLevel, ReceiveBufferSize, &value, &length))
        return 0;
    if (length != static_cast<int32_t>(sizeof(value)))
        setError(error::BufferError);
    return value;
}

int32_t Socket::getSendBufferSize()
{
    int32_t value = 0;
    int32_t length = sizeof(value);
    if (!getOption(SocketLevel, SendBufferSize, &value, &length))
        return 0;
    if (length != static_cast<int32_t>(sizeof(value)))
        setError(error::BufferError);
    return value;
}

uint16_t Socket::getRemotePort() { return m_platform->getRemotePort(); }
std::string Socket::getRemoteAddress() { return m_platform->getRemoteAddress(); }
uint16_t Socket::getPeerPort() { return m_platform->getPeerPort(); }
std::string Socket::getPeerAddress() { return m_platform->getPeerAddress(); }
uint16_t Socket::localPort() { return m_platform->getLocalPort(); }

std::string Socket::addressText() const { return m_addressInfo ? m_addressInfo->address() : std::string(); }
uint16_t Socket::addressPort() const { return m_addressInfo ? m_addressInfo->port() : 0; }

bool Socket::isFamily(AddressFamily family) const
{
    return isValid() && m_addressInfo && m_addressInfo->isFamily(family);
}

} // namespace network
