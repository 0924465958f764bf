#pragma once

#include "codecs/EDSTimestampProvider.h"

#include <QElapsedTimer>

#include <functional>

// A clock that starts at construction: milliseconds x 22.05 ticks, computed in 64-bit integers
// (ms x 2205 / 100) so stamps keep one-tick resolution for the whole 54-hour wrap.
class EDSTimerTimestampProvider : public EDSTimestampProvider {
public:
    // `elapsedMs` replaces the monotonic clock (tests); by default the provider's own timer.
    explicit EDSTimerTimestampProvider(std::function<int64_t()> elapsedMs = {});
    uint32_t getTimestamp() override;

    static uint32_t ticksForMilliseconds(int64_t ms);

private:
    QElapsedTimer mvClock;
    std::function<int64_t()> mvElapsedMs;
};
