#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace content_source {

// The clock that paces a capture engine's worker thread. Tests hand in a virtual clock so pacing can
// be checked without real waits.
class EngineClock {
public:
    virtual ~EngineClock() = default;
    // Nanoseconds of a monotonic clock.
    virtual int64_t nowNs() = 0;
    // Waits on `cv` (with `lock` held by the caller) until `woken` holds or the clock reaches
    // `deadlineNs`. True when `woken` held, false on the time-out.
    virtual bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int64_t deadlineNs,
                           const std::function<bool()>& woken)
        = 0;
};

// std::chrono::steady_clock.
std::shared_ptr<EngineClock> steadyEngineClock();

} // namespace content_source
