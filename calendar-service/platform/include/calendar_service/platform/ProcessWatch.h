#pragma once

#include <chrono>
#include <cstdint>

namespace calendar_service::platform {

// An auto-reset event that one thread signals and another waits on (an eventfd).
class WakeEvent {
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    bool isValid() const { return m_fd >= 0; }
    // Any thread.
    void signal();
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

// Another process, opened for waiting on its end only (a pidfd): no other right over it.
class ProcessHandle {
public:
    // Not open when the process has already ended, the id is wrong or the system lacks pidfds.
    explicit ProcessHandle(std::uint32_t pid);
    ~ProcessHandle();
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    void close();
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

enum class WaitOutcome { TimedOut, Woken, ProcessEnded, Failed };

// Waits for whichever comes first: the event (which is then reset) or the end of the process.
WaitOutcome waitForEither(WakeEvent& event, const ProcessHandle& process, std::chrono::milliseconds timeout);

} // namespace calendar_service::platform
