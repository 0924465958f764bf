#include "SimulatedHidDevice.h"

#include "rawhid/Logger.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace rawhid {

namespace {
bool matches(const SimulatedHidLink& link, uint16_t vendorId, uint16_t productId, int usagePage, int usage)
{
    return (vendorId == 0 || link.vendorId == vendorId) && (productId == 0 || link.productId == productId) &&
           (usagePage == 0 || link.usagePage == usagePage) && (usage == 0 || link.usage == usage);
}
} // namespace

SimulatedHidDevice::SimulatedHidDevice(std::vector<SimulatedHidLink> links, std::shared_ptr<Logger> logger)
    : m_links(std::move(links)), m_logger(std::move(logger))
{
}

SimulatedHidDevice::~SimulatedHidDevice()
{
    close();
}

bool SimulatedHidDevice::open(uint16_t vendorId, uint16_t productId, int usagePage, int usage)
{
    for (const SimulatedHidLink& link : m_links) {
        if (!matches(link, vendorId, productId, usagePage, usage))
            continue;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (link.path.size() >= sizeof(address.sun_path)) {
            m_logger->error("[" + m_tag + "] Path too long: " + link.path);
            continue;
        }
        std::memcpy(address.sun_path, link.path.c_str(), link.path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            m_logger->error("[" + m_tag + "] Failed to open " + link.path + ": " + std::strerror(errno));
            ::close(fd);
            continue;
        }
        m_link = link;
        m_tag = "simulated-hid " + link.path;
        m_report.assign(size_t(std::max(link.inputReportLength, 2)), 0);
        m_outReport.assign(size_t(std::max(link.outputReportLength, 2)), 0);
        m_closing.store(false);
        m_fd.store(fd);
        m_logger->debug("[" + m_tag + "] Device opened");
        return true;
    }
    return false;
}

int SimulatedHidDevice::inputPayloadSize()
{
    return m_fd.load() >= 0 ? m_link.inputReportLength - 1 : 0;
}

int SimulatedHidDevice::outputPayloadSize()
{
    return m_fd.load() >= 0 ? m_link.outputReportLength - 1 : 0;
}

int SimulatedHidDevice::read(uint8_t* buffer, int size, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_readMutex);
    const int fd = m_fd.load();
    if (fd < 0 || m_closing.load())
        return -1;
    pollfd waiting{fd, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return 0;
    if (ready < 0 || m_closing.load())
        return -1;
    const ssize_t got = ::recv(fd, m_report.data(), m_report.size(), MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return 0;
    if (got <= 0) {
        m_logger->error("[" + m_tag + "] Read failed: " + (got == 0 ? std::string("device gone") : std::strerror(errno)));
        return -1;
    }
    const int payload = std::min(int(got) - 1, size);
    if (payload <= 0)
        return 0;
    std::memcpy(buffer, m_report.data() + 1, size_t(payload));
    return payload;
}

int SimulatedHidDevice::write(const uint8_t* data, int size, int timeoutMs)
{
    std::lock_guard<std::mutex> lock(m_writeMutex);
    const int fd = m_fd.load();
    if (fd < 0 || m_closing.load())
        return -1;
    const int payload = int(m_outReport.size()) - 1;
    std::fill(m_outReport.begin(), m_outReport.end(), 0);
    std::memcpy(m_outReport.data() + 1, data, size_t(std::min(size, payload)));
    pollfd waiting{fd, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, timeoutMs);
    if (ready == 0) {
        m_logger->warning("[" + m_tag + "] Write timed out");
        return 0;
    }
    if (ready < 0 || ::send(fd, m_outReport.data(), m_outReport.size(), MSG_NOSIGNAL) < 0) {
        m_logger->error("[" + m_tag + "] Write failed: " + std::strerror(errno));
        return -1;
    }
    return payload;
}

void SimulatedHidDevice::close()
{
    const int fd = m_fd.load();
    if (fd < 0)
        return;
    m_closing.store(true);
    ::shutdown(fd, SHUT_RDWR); // wakes a waiting read
    std::lock_guard<std::mutex> readLock(m_readMutex);
    std::lock_guard<std::mutex> writeLock(m_writeMutex);
    if (m_fd.exchange(-1) >= 0) {
        ::close(fd);
        m_logger->debug("[" + m_tag + "] Device closed");
    }
}

} // namespace rawhid
