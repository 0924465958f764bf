#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zkt::frameworks::concurrency {

// A condition variable that counts notifications, so that a wait ends only after a real
// notification (or its deadline), never on a spurious wake-up. The caller holds a unique
// lock on the mutex it passes; a lock it does not own fails with EPERM (std::system_error).
class Condition {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    void notifyAll();
    void notifyOne();
    void wait(std::unique_lock<std::mutex>& lock);
    std::cv_status waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline);

private:
    std::condition_variable m_condition;
    std::atomic<int32_t> m_counter{0};
};

} // namespace zkt::frameworks::concurrency
