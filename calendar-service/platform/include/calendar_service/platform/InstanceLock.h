#pragma once

#include <string>

namespace calendar_service::platform {

// One instance per user session: an exclusive flock() on a lock file in the per-user runtime
// folder. The lock goes with the process, so a crashed instance never blocks the next start.
class InstanceLock {
public:
    enum class State { Held, HeldElsewhere, Failed };

    // Tries once, without waiting.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return m_state; }
    void release();

    // $XDG_RUNTIME_DIR, else a private folder of this user under /tmp (made 0700; refused when
    // another user owns it or others may write to it). Empty when there is none.
    static std::string runtimeFolder();

private:
    int m_fd = -1;
    State m_state = State::Failed;
};

} // namespace calendar_service::platform
