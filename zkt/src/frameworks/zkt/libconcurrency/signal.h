#pragma once

#include <zkt/libconcurrency/condition.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace zkt::frameworks::concurrency {

// Wake-up object for one waiting thread. A notification given while nobody waits stays
// pending and ends the next wait at once (several count as one); every wait consumes it,
// also one that reports TIMEOUT. A released signal ends every wait at once with RELEASED,
// ahead of a pending notification, until reset. Any thread may notify, release, reset or
// query; tryNotify and isWaiting never block.
class Signal {
public:
    enum WaitResult { SIGNALLED = 0, RELEASED = 1, TIMEOUT = 2 };
    using TimePoint = Condition::TimePoint;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void notify();
    // False, and no notification, when another thread holds the signal's mutex.
    bool tryNotify();
    void release();
    // Clears every flag and wakes the waiters, which sleep again.
    void reset();
    // False when another thread holds the mutex; else whether a thread is inside a wait.
    bool isWaiting();
    // Holds the signal's mutex for the lock's lifetime: meanwhile no flag changes, notify,
    // release, reset and new waits block, and tryNotify and isWaiting answer false.
    std::unique_lock<std::mutex> hold() { return std::unique_lock<std::mutex>(m_mutex); }

    WaitResult wait();
    // Deadline = now + milliseconds, taken once when the wait begins.
    WaitResult waitFor(uint32_t milliseconds);
    WaitResult waitUntil(TimePoint deadline);

private:
    WaitResult waitImpl(const TimePoint* deadline);

    Condition m_condition;
    std::mutex m_mutex;
    bool m_signalled = false;
    std::atomic<bool> m_waiting{false};
    bool m_released = false;
};

} // namespace zkt::frameworks::concurrency
