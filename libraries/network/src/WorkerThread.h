#pragma once

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace network {

// A joinable thread with a chosen stack size. Receive threads use 1 MiB, as on the platform this
// library first ran on: the default 8 MiB stacks make creating one thread per connection several
// times dearer (mapping, and unmapping once glibc's stack cache is full).
class WorkerThread {
public:
    static constexpr std::size_t kReceiveStackSize = 1024 * 1024;

    // Throws std::system_error when the thread cannot be started.
    WorkerThread(std::function<void()> body, std::size_t stackSize = kReceiveStackSize);
    ~WorkerThread(); // joins when still joinable
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool joinable() const { return m_joinable; }
    void join();

private:
    static void* run(void* self);

    std::function<void()> m_body;
    pthread_t m_thread{};
    bool m_joinable = false;
};

} // namespace network
