#include "FdDevice.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hid {

namespace {

using Clock = std::chrono::steady_clock;

// What is left of a wait of timeoutMs that began at the first EAGAIN (`begin`, set then), as a
// poll time-out (-1 = without limit).
int remainingMs(int timeoutMs, Clock::time_point& begin)
{
    if (timeoutMs <= 0)
        return timeoutMs < 0 ? -1 : 0;
    if (begin == Clock::time_point())
        begin = Clock::now();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count();
    return spent >= timeoutMs ? 0 : int(timeoutMs - spent);
}

} // namespace

// The descriptor is non-blocking: a transfer is tried first and poll waits only when it would
// block, so a busy link costs one system call per report instead of two (poll, then read or send).
// hidraw takes O_NONBLOCK for reads (EAGAIN while no report is queued); its writes stay synchronous.
FdDevice::FdDevice(int fd, DeviceInfo info, bool prependReportId)
    : m_fd(fd), m_info(std::move(info)), m_prependReportId(prependReportId)
{
    struct stat st{};
    m_socket = ::fstat(m_fd, &st) == 0 && S_ISSOCK(st.st_mode);
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK))
        ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK);
}

FdDevice::~FdDevice()
{
    ::close(m_fd);
}

int FdDevice::read(uint8_t* buffer, int size, int timeoutMs)
{
    if (size < 2)
        return -1;
    const int offset = m_prependReportId ? 1 : 0;
    Clock::time_point begin;
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer + offset, size_t(size - offset));
        if (got > 0) {
            if (m_prependReportId)
                buffer[0] = 0;
            return int(got) + offset;
        }
        if (got == 0)
            return -1; // the device or the peer is gone
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        const int wait = remainingMs(timeoutMs, begin);
        if (wait == 0)
            return 0;
        pollfd waiting{m_fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, wait);
        if (ready == 0 || (ready < 0 && errno == EINTR))
            return 0;
        if (ready < 0)
            return -1;
        // Readable (or hung up, or failed): the next read tells which.
    }
}

int FdDevice::write(const uint8_t* report, int size, int timeoutMs)
{
    Clock::time_point begin;
    for (;;) {
        const ssize_t sent = m_socket ? ::send(m_fd, report, size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT)
                                      : ::write(m_fd, report, size_t(size));
        if (sent >= 0)
            return int(sent);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        const int wait = remainingMs(timeoutMs, begin);
        if (wait == 0)
            return 0;
        pollfd waiting{m_fd, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, wait);
        if (ready == 0)
            return 0;
        if (ready < 0 && errno != EINTR)
            return -1;
    }
}

} // namespace hid
