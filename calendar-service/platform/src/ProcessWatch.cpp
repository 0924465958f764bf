#include "calendar_service/platform/ProcessWatch.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace calendar_service::platform {

WakeEvent::WakeEvent() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeEvent::~WakeEvent()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void WakeEvent::signal()
{
    if (m_fd < 0)
        return;
    const std::uint64_t one = 1;
    while (::write(m_fd, &one, sizeof(one)) < 0 && errno == EINTR) {
    }
}

ProcessHandle::ProcessHandle(std::uint32_t pid)
{
    if (pid == 0 || pid > 0x7FFFFFFF)
        return;
    m_fd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
}

ProcessHandle::~ProcessHandle() { close(); }

void ProcessHandle::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

WaitOutcome waitForEither(WakeEvent& event, const ProcessHandle& process, std::chrono::milliseconds timeout)
{
    pollfd entries[2] = {{event.descriptor(), POLLIN, 0}, {process.descriptor(), POLLIN, 0}};
    int ready = 0;
    do {
        ready = ::poll(entries, 2, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0)
        return WaitOutcome::Failed;
    if (ready == 0)
        return WaitOutcome::TimedOut;
    if (entries[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))
        return WaitOutcome::ProcessEnded;
    if (entries[0].revents & POLLIN) {
        std::uint64_t count = 0;
        (void)!::read(event.descriptor(), &count, sizeof(count)); // reset
        return WaitOutcome::Woken;
    }
    return WaitOutcome::Failed;
}

} // namespace calendar_service::platform
