#pragma once

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace threadsched {

// Scheduling of one thread: policy and priority, processor affinity and name. The Linux back
// end calls pthread_setschedparam, pthread_setaffinity_np and pthread_setname_np; a test can
// put a scripted scheduler in its place for a scope (ScopedThreadScheduler).
enum class Policy {
    Normal, // SCHED_OTHER, priority 0
    Fifo,   // SCHED_FIFO with a real-time priority
};

class ThreadScheduler {
public:
    virtual ~ThreadScheduler() = default;
    // 0 on success, else the system's error number (EPERM without the right to it).
    virtual int setPolicy(pthread_t thread, Policy policy, int priority) = 0;
    // Binds the thread to exactly the listed processors; 0 or the error number.
    virtual int setAffinity(pthread_t thread, const std::vector<uint32_t>& processors) = 0;
    // The system keeps at most 15 bytes of a name; longer names are cut.
    virtual void setName(pthread_t thread, const std::string& name) = 0;
};

std::unique_ptr<ThreadScheduler> make_threadsched();

// The installed scheduler: the innermost ScopedThreadScheduler's, else the process's Linux one.
ThreadScheduler& threadScheduler();

// Installs a scheduler for its own lifetime (tests). Scopes nest; end them in reverse order.
class ScopedThreadScheduler {
public:
    explicit ScopedThreadScheduler(ThreadScheduler& scheduler);
    ~ScopedThreadScheduler();
    ScopedThreadScheduler(const ScopedThreadScheduler&) = delete;
    ScopedThreadScheduler& operator=(const ScopedThreadScheduler&) = delete;

private:
    ThreadScheduler* m_previous;
};

// The system's text for an error number, at most 127 characters ("" when it has none).
std::string errorText(int error);

} // namespace threadsched
