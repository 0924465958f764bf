#include "TcpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

TcpConnection::TcpConnection(int fd, uint64_t receiveBufferSize)
    : m_fd(fd)
    , m_receiveBufferSize(receiveBufferSize)
{
    const int one = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

TcpConnection::~TcpConnection()
{
    close();
    if (m_reader.joinable())
        m_reader.join();
    ::close(m_fd);
}

bool TcpConnection::send(const uint8_t* data, int64_t size)
{
    std::lock_guard<std::mutex> lock(m_sendMutex);
    while (size > 0) {
        const ssize_t n = ::send(m_fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

void TcpConnection::registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback)
{
    if (m_reader.joinable())
        return;
    m_callback = std::move(callback);
    m_reader = std::thread(&TcpConnection::readLoop, this);
}

void TcpConnection::close()
{
    m_connected = false;
    ::shutdown(m_fd, SHUT_RDWR);
}

void TcpConnection::readLoop()
{
    std::vector<uint8_t> buffer(m_receiveBufferSize);
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        m_callback(buffer.data(), n);
    }
    m_connected = false;
}

int listenLoopback(uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

int acceptWithin(int listenFd, int timeoutMs)
{
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1)
        return -1;
    return ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
}

int connectLoopback(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}
