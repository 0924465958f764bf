/*
 * Wraps an already accepted socket as a byte channel driven by the event loop. connect() starts
 * the watch and a zero-delay timer; socket readiness then goes through onEvents, which either
 * reports data or closes. Both the peer's close and disconnect() end in closeSocket, which
 * releases the descriptor at once and leaves telling the listener to a second timer. _fd at -1 is
 * the shared mark of a closed channel.
 */
#include "AcceptedTcpChannel.h"

#include <unifiedprotocol_testsupport/EventLoopPlatform.h>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace dataplanetest {

namespace {
// Only the addresses matter: they are the timer contexts by which timerEvent tells its two timers
// apart.
char kConnectedEvent;
char kClosedEvent;
} // namespace

AcceptedTcpChannel::AcceptedTcpChannel(unifiedprotocol_testsupport::EventLoopPlatform* loop, int fd)
    : _loop(loop), _fd(fd)
{
}

AcceptedTcpChannel::~AcceptedTcpChannel()
{
    if (_connectedTimer > 0)
        _loop->unregisterTimer(_connectedTimer);
    if (_closeTimer > 0)
        _loop->unregisterTimer(_closeTimer);
    if (_fd >= 0) {
        _loop->unwatch(_fd);
        ::close(_fd);
    }
}

bool AcceptedTcpChannel::connect()
{
    if (_fd < 0)
        return false;
    if (!_watching) {
        _watching = true;
        _loop->watch(_fd, POLLIN, [this](short revents) { onEvents(revents); });
        _connectedTimer = _loop->registerTimer(this, 0, &kConnectedEvent, true);
    }
    return true;
}

void AcceptedTcpChannel::onEvents(short revents)
{
    // End of stream also shows as POLLIN, but with nothing to read, so pending bytes are reported
    // first and the close is acted on only once they are drained.
    if (bytesAvailable() > 0) {
        if (_eventListener)
            _eventListener->dataAvailableEvent();
        return;
    }
    if (revents & (POLLIN | POLLHUP | POLLERR))
        closeSocket("peer closed the connection");
}

int AcceptedTcpChannel::write(const char* data, int size)
{
    if (_fd < 0)
        return -1;
    int written = 0;
    while (written < size) {
        // May take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer into
        // a -1 result where SIGPIPE would end the process.
        const ssize_t n = ::send(_fd, data + written, static_cast<size_t>(size - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += static_cast<int>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            pollfd p{_fd, POLLOUT, 0};
            ::poll(&p, 1, 1000); // tests keep their bursts below the socket buffers
        } else {
            return -1;
        }
    }
    return written;
}

int AcceptedTcpChannel::bytesAvailable()
{
    int count = 0;
    if (_fd < 0 || ::ioctl(_fd, FIONREAD, &count) != 0)
        return 0;
    return count;
}

int AcceptedTcpChannel::read(char* data, int size)
{
    if (_fd < 0)
        return -1;
    const ssize_t n = ::recv(_fd, data, static_cast<size_t>(size), 0);
    return n < 0 ? -1 : static_cast<int>(n);
}

void AcceptedTcpChannel::disconnect()
{
    if (_fd >= 0)
        closeSocket("disconnect requested");
}

void AcceptedTcpChannel::closeSocket(const char* reason)
{
    if (_fd >= 0) {
        _loop->unwatch(_fd);
        ::close(_fd);
        _fd = -1;
    }
    _closeReason = reason;
    if (_closeTimer == 0)
        _closeTimer = _loop->registerTimer(this, 0, &kClosedEvent, true);
}

void AcceptedTcpChannel::timerEvent(int, void* context)
{
    if (context == &kConnectedEvent) {
        // Cleared before the listener runs, so the destructor does not unregister a timer that has
        // already fired.
        _connectedTimer = 0;
        if (_fd >= 0 && _eventListener)
            _eventListener->connectedEvent();
        return;
    }
    _closeTimer = 0;
    if (_eventListener)
        _eventListener->disconnectedEvent(_closeReason);
}

} // namespace dataplanetest
