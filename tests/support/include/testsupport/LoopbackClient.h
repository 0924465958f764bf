#pragma once

// Plain blocking BSD-socket peers on 127.0.0.1 for tests of network code (header only).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace testsupport {

// Connected TCP socket to 127.0.0.1:port, or -1.
inline int connectLoopback(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Listening TCP socket on 127.0.0.1 with a port chosen by the system (written to port), or -1.
inline int listenLoopback(uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0
        || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Accepts one peer within timeoutMs, or -1.
inline int acceptWithin(int listening, int timeoutMs)
{
    pollfd entry{listening, POLLIN, 0};
    if (::poll(&entry, 1, timeoutMs) <= 0)
        return -1;
    return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
}

inline bool sendAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t sent = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<size_t>(sent);
    }
    return true;
}

// Everything the peer sends until it closes, an error, or timeoutMs without data.
inline std::string readUntilClosed(int fd, int timeoutMs = 5000)
{
    std::string result;
    char buffer[4096];
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) <= 0)
            break;
        const ssize_t received = ::recv(fd, buffer, sizeof(buffer), 0);
        if (received <= 0)
            break;
        result.append(buffer, static_cast<size_t>(received));
    }
    return result;
}

// True when the peer closed (EOF or reset) within timeoutMs, discarding any data.
inline bool waitForClose(int fd, int timeoutMs = 5000)
{
    char buffer[4096];
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, timeoutMs) <= 0)
            return false;
        if (::recv(fd, buffer, sizeof(buffer), 0) <= 0)
            return true;
    }
}

// One request on a fresh connection: sends raw, returns all that comes back until the server closes.
inline std::string exchange(uint16_t port, const std::string& raw, int timeoutMs = 5000)
{
    const int fd = connectLoopback(port);
    if (fd < 0)
        return "<connect failed>";
    sendAll(fd, raw);
    std::string reply = readUntilClosed(fd, timeoutMs);
    ::close(fd);
    return reply;
}

// A listener on 127.0.0.1 (port chosen by the system) whose first accepted peer gets `greeting` at
// once (nothing when it is empty); `sent` holds once that is done. Its end closes the listener and
// the peer, and ends an accept still waiting.
struct GreetingListener {
    int fd = -1;
    uint16_t port = 0;
    std::atomic<bool> sent{false};
    int peer = -1;
    std::thread thread;

    explicit GreetingListener(std::string greeting = std::string())
    {
        fd = listenLoopback(port);
        thread = std::thread([this, greeting] {
            peer = ::accept(fd, nullptr, nullptr);
            if (peer >= 0 && !greeting.empty())
                ::send(peer, greeting.data(), greeting.size(), 0);
            sent = true;
        });
    }
    ~GreetingListener()
    {
        ::shutdown(fd, SHUT_RDWR);
        thread.join();
        if (peer >= 0)
            ::close(peer);
        ::close(fd);
    }
    GreetingListener(const GreetingListener&) = delete;
    GreetingListener& operator=(const GreetingListener&) = delete;
};

} // namespace testsupport
