/*
 * Runs a non-blocking IPv4 socket through the event loop's watches. connect waits for writability,
 * and onEvents turns the first event into success or failure, then watches for readability and
 * reports data or the peer's close. Local and remote closes meet in closeSocket, which frees the
 * descriptor at once and leaves the event to a timer. A negative _fd means that no socket is open.
 */
#include "unifiedprotocol_testsupport/LoopbackTcpChannel.h"

#include "unifiedprotocol_testsupport/EventLoopPlatform.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace unifiedprotocol_testsupport {

LoopbackTcpChannel::LoopbackTcpChannel(EventLoopPlatform* loop, uint16_t port) : _loop(loop), _port(port) {}

LoopbackTcpChannel::~LoopbackTcpChannel()
{
    if (_closeTimer > 0)
        _loop->unregisterTimer(_closeTimer);
    if (_fd >= 0) {
        // The watch goes before the close, because the system may give the same descriptor number
        // to the next socket.
        _loop->unwatch(_fd);
        ::close(_fd);
    }
}

bool LoopbackTcpChannel::connect()
{
    if (_fd >= 0)
        return true;
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (_fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // loopback only
    const int rc = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // EINPROGRESS is the normal answer of a non-blocking connect. Other errors are reported by the
    // return value alone, without a disconnected event.
    if (rc != 0 && errno != EINPROGRESS) {
        ::close(_fd);
        _fd = -1;
        return false;
    }
    _loop->watch(_fd, POLLOUT, [this](short revents) { onEvents(revents); });
    return true;
}

void LoopbackTcpChannel::onEvents(short revents)
{
    // Writability only says that the attempt is over; SO_ERROR tells how it ended.
    if (!_connected) {
        int error = 0;
        socklen_t length = sizeof(error);
        ::getsockopt(_fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0 || (revents & (POLLERR | POLLHUP))) {
            closeSocket("connect failed");
            return;
        }
        _connected = true;
        _everConnected = true;
        // Replaces the POLLOUT watch, since an idle socket is nearly always writable and poll
        // would keep returning at once.
        _loop->watch(_fd, POLLIN, [this](short r) { onEvents(r); });
        if (_eventListener)
            _eventListener->connectedEvent();
        return;
    }
    // Data comes before the close: a peer that sends and hangs up can raise both flags together,
    // and the listener should get the bytes first. Unread bytes make poll report again.
    if (bytesAvailable() > 0) {
        if (_eventListener)
            _eventListener->dataAvailableEvent();
        return;
    }
    // Readable with no bytes waiting means the end of the stream.
    if (revents & (POLLIN | POLLHUP | POLLERR))
        closeSocket("peer closed the connection");
}

int LoopbackTcpChannel::write(const char* data, int size)
{
    if (_fd < 0 || !_connected)
        return -1;
    int written = 0;
    while (written < size) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process. A partial send continues from where it stopped.
        const ssize_t n = ::send(_fd, data + written, static_cast<size_t>(size - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += static_cast<int>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{_fd, POLLOUT, 0};
            ::poll(&p, 1, 1000); // tests write little; a bounded wait keeps this simple
        } else {
            return -1;
        }
    }
    return written;
}

int LoopbackTcpChannel::bytesAvailable()
{
    if (_fd < 0)
        return 0;
    int count = 0;
    if (::ioctl(_fd, FIONREAD, &count) != 0)
        return 0;
    return count;
}

int LoopbackTcpChannel::read(char* data, int size)
{
    if (_fd < 0)
        return -1;
    const ssize_t n = ::recv(_fd, data, static_cast<size_t>(size), 0);
    return n < 0 ? -1 : static_cast<int>(n);
}

void LoopbackTcpChannel::disconnect()
{
    if (_fd >= 0)
        closeSocket("disconnect requested");
}

void LoopbackTcpChannel::closeSocket(const char* reason)
{
    if (_fd >= 0) {
        _loop->unwatch(_fd);
        ::close(_fd);
        _fd = -1;
    }
    _connected = false;
    _closeReason = reason;
    // One pending timer at most, so closing again before it runs does not add a second event.
    if (_closeTimer == 0)
        _closeTimer = _loop->registerTimer(this, 0, nullptr, true);
}

void LoopbackTcpChannel::timerEvent(int, void*)
{
    // Cleared before the callback, so that a close made from there can schedule a new event.
    _closeTimer = 0;
    if (_eventListener)
        _eventListener->disconnectedEvent(_closeReason);
}

} // namespace unifiedprotocol_testsupport
