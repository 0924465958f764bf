#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace timer {

// The system timer resolution. Windows raises it per process with begin/end pairs of the same
// period; Linux timers already have millisecond granularity, so the back end only records the
// pairs (which tests read) and changes nothing.
class TimerResolution {
public:
    virtual ~TimerResolution() = default;
    virtual void beginPeriod(uint32_t periodMs) = 0;
    virtual void endPeriod(uint32_t periodMs) = 0;
};

// One call as recorded: true for begin.
struct PeriodCall {
    bool begin;
    uint32_t periodMs;
    bool operator==(const PeriodCall& o) const { return begin == o.begin && periodMs == o.periodMs; }
};

// The process's resolution object (created on first use, thread-safe).
TimerResolution& timerResolution();
std::unique_ptr<TimerResolution> make_timer();
// What the process asked for so far, in order.
std::vector<PeriodCall> recordedPeriodCalls();

} // namespace timer
