#pragma once

#include <cstdint>
#include <mutex>

// The process-wide estimator of the Button's clock. Rounds of time synchronisation with a Button
// fill it; until one has completed every estimate is 0. Thread-safe (one mutex).
class TimestampSync {
public:
    static TimestampSync& instance();
    static constexpr int kSyncPeriodMs = 2000;

    void setHold(bool hold);
    // The Button time, extrapolated from the local clock when asked, else the last round's.
    int32_t estimatePeerTime(bool extrapolate);
    bool hasCompletedRound();

private:
    TimestampSync() = default;

    std::mutex m_mutex;
    bool m_hold = false;
    bool m_roundCompleted = false;
    int32_t m_lastPeerTime = 0;
};
