#include "TcpIOChannel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

TcpIOChannel::TcpIOChannel(std::string hostAndPort, int readTimeoutMs)
    : m_target(std::move(hostAndPort)), m_readTimeoutMs(readTimeoutMs)
{
}

TcpIOChannel::~TcpIOChannel() { close(); }

void TcpIOChannel::setLabels(const char* greeting, const char* expectedReply)
{
    m_greeting = greeting ? greeting : "";
    m_expectedReply = expectedReply ? expectedReply : "";
}

int TcpIOChannel::open()
{
    if (m_connected && m_handshakeValid)
        return 0;
    close();
    const size_t colon = m_target.rfind(':');
    if (colon == std::string::npos)
        return -1;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(uint16_t(std::stoi(m_target.substr(colon + 1))));
    if (inet_pton(AF_INET, m_target.substr(0, colon).c_str(), &peer.sin_addr) != 1)
        return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    {
        std::lock_guard<std::mutex> lock(m_readLock);
        m_buffer.clear();
        m_peeked = 0;
    }
    m_fd = fd;
    m_connected = true;
    ++m_connections;
    auto sendGreeting = [this] {
        if (!m_greeting.empty()) {
            const std::string first = m_greeting.substr(0, 12);
            return write(first.data(), int(first.size())) > 0;
        }
        return true;
    };
    auto checkReply = [this] {
        char reply[12] = {};
        if (receive(reply, 12, false, kHandshakeTimeoutMs) <= 0)
            return false;
        std::string expected = m_expectedReply.substr(0, 5);
        expected.resize(5, '\0');
        return std::memcmp(reply, expected.data(), 5) == 0;
    };
    bool ok;
    if (!m_greeting.empty())
        ok = sendGreeting() && checkReply();
    else
        ok = checkReply() && sendGreeting();
    m_handshakeValid = ok;
    return 0;
}

int TcpIOChannel::close()
{
    std::lock_guard<std::mutex> writeLock(m_writeLock);
    dropConnection();
    m_handshakeValid = false;
    return 0;
}

void TcpIOChannel::dropConnection()
{
    m_connected = false;
    const int fd = m_fd.exchange(-1);
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

bool TcpIOChannel::isOpen() { return m_connected && m_handshakeValid; }

bool TcpIOChannel::fill(int waitMs)
{
    const int fd = m_fd;
    if (fd < 0 || !m_connected)
        return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, waitMs);
    if (ready <= 0)
        return ready == 0 || errno == EINTR;
    char chunk[65536];
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
        m_buffer.append(chunk, size_t(got));
        return true;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    // The peer closed, or the connection broke: the channel is closed from now on.
    m_connected = false;
    return false;
}

int TcpIOChannel::receive(char* buffer, int length, bool keep, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_readLock);
    if (!m_connected || length < 0 || !buffer)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_buffer.size() < size_t(length)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        if (!fill(int(std::min<int64_t>(left.count(), 15))))
            break;
    }
    // The whole request, or (like the Button's channel) only what an earlier peek delivered.
    const size_t delivered = m_buffer.size() >= size_t(length) ? size_t(length) : std::min(m_peeked, size_t(length));
    std::memcpy(buffer, m_buffer.data(), delivered);
    if (keep) {
        m_peeked = std::max(m_peeked, delivered);
    } else {
        m_buffer.erase(0, delivered);
        m_peeked = m_peeked > delivered ? m_peeked - delivered : 0;
    }
    if (delivered == 0 && !m_connected)
        return -1;
    return int(delivered);
}

int TcpIOChannel::read(char* buffer, int length) { return receive(buffer, length, false, m_readTimeoutMs); }

int TcpIOChannel::peek(char* buffer, int length) { return receive(buffer, length, true, m_readTimeoutMs); }

int TcpIOChannel::waitForData()
{
    std::lock_guard<std::mutex> lock(m_readLock);
    if (!m_buffer.empty())
        return 1;
    if (!m_connected)
        return -1;
    fill(30);
    if (!m_buffer.empty())
        return 1;
    return m_connected ? 0 : -1;
}

int TcpIOChannel::write(const char* data, int length)
{
    std::lock_guard<std::mutex> lock(m_writeLock);
    const int fd = m_fd;
    if (fd < 0 || !m_connected) {
        errno = ENOTCONN;
        return -1;
    }
    int sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd, data + sent, size_t(length - sent), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return sent > 0 ? sent : -1;
        }
        sent += int(n);
    }
    return sent;
}

int TcpIOChannel::sync()
{
    std::lock_guard<std::mutex> lock(m_writeLock);
    return 0;
}
