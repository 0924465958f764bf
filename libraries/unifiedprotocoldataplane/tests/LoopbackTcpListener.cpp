/*
 * Opens a loopback listening socket in the constructor and, from then on, accepts one connection
 * per readiness callback of the loop. If setup fails, the port stays 0 and nothing is watched, so
 * callers test port() before connecting. The destructor ends the watch before closing the
 * descriptor.
 */
#include "LoopbackTcpListener.h"

#include <unifiedprotocol_testsupport/EventLoopPlatform.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dataplanetest {

LoopbackTcpListener::LoopbackTcpListener(unifiedprotocol_testsupport::EventLoopPlatform* loop,
                                         std::function<void(int)> onAccepted)
    : _loop(loop), _onAccepted(std::move(onAccepted))
{
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 lets the system choose, and getsockname then overwrites address with the port really
    // bound.
    if (::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(_fd, 4) != 0 ||
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(_fd);
        _fd = -1;
        return;
    }
    _port = ntohs(address.sin_port);
    _loop->watch(_fd, POLLIN, [this](short) {
        // From here the descriptor belongs to the callback, which must close it.
        const int client = ::accept4(_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client >= 0)
            _onAccepted(client);
    });
}

LoopbackTcpListener::~LoopbackTcpListener()
{
    if (_fd >= 0) {
        _loop->unwatch(_fd);
        ::close(_fd);
    }
}

} // namespace dataplanetest
