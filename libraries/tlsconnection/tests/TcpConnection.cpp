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

