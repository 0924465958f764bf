#include "FdDevice.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hid {

FdDevice::FdDevice(int fd, DeviceInfo info, bool prependReportId)
    : m_fd(fd), m_info(std::move(info)), m_prependReportId(prependReportId)
{
    struct stat st{};
    m_socket = ::fstat(m_fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

FdDevice::~FdDevice()
{
    ::close(m_fd);
}

int FdDevice::read(uint8_t* buffer, int size, int timeoutMs)
{
    if (size < 2)
        return -1;
    pollfd waiting{m_fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return 0;
    if (ready < 0)
        return -1;
    const int offset = m_prependReportId ? 1 : 0;
    const ssize_t got = ::read(m_fd, buffer + offset, size_t(size - offset));
    if (got < 0)
        return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
    if (got == 0)
        return -1; // the device or the peer is gone
    if (m_prependReportId)
        buffer[0] = 0;
    return int(got) + offset;
}

int FdDevice::write(const uint8_t* report, int size, int timeoutMs)
{
    pollfd waiting{m_fd, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready == 0)
        return 0;
    if (ready < 0)
        return -1;
    const ssize_t sent = m_socket ? ::send(m_fd, report, size_t(size), MSG_NOSIGNAL) : ::write(m_fd, report, size_t(size));
    return sent < 0 ? -1 : int(sent);
}

} // namespace hid
