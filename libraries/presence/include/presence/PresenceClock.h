#pragma once

#include <cstdint>
#include <memory>

// The two clocks of presence detection. Every interval (sample rates, staleness, hold times, the
// enter time-out) is measured on the monotonic clock, so a change of the wall clock or the turn of
// the day never makes an old reading look recent; the time of day only stamps the scan log.
// Implementations are called from any thread.
class PresenceClock {
public:
    virtual ~PresenceClock() = default;
    // Milliseconds on a clock that never goes back (any origin).
    virtual std::int64_t monotonicMs() const = 0;
    // Milliseconds since local midnight; 0 when the time is not known.
    virtual int timeOfDayMs() const = 0;
};

// The steady clock and the local time of day.
std::shared_ptr<const PresenceClock> systemPresenceClock();
