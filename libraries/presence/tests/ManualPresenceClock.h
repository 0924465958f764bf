#pragma once

#include "presence/PresenceClock.h"

#include <atomic>

// A clock the test moves: both clocks advance together; the time of day wraps at midnight while
// the monotonic clock keeps counting.
class ManualPresenceClock final : public PresenceClock {
public:
    static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

    explicit ManualPresenceClock(std::int64_t monotonicStart = 1000000, int timeOfDayStart = 12 * 3600 * 1000)
        : m_monotonic(monotonicStart), m_offset(timeOfDayStart - monotonicStart)
    {
    }
    std::int64_t monotonicMs() const override { return m_monotonic.load(); }
    int timeOfDayMs() const override
    {
        const std::int64_t t = (m_monotonic.load() + m_offset) % kDayMs;
        return int(t < 0 ? t + kDayMs : t);
    }
    void advance(std::int64_t ms) { m_monotonic += ms; }

private:
    std::atomic<std::int64_t> m_monotonic;
    const std::int64_t m_offset;
};
