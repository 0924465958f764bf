#pragma once

#include <QtGlobal>

#include <memory>

namespace client {

class OneShotTimer;

// Where the connection manager takes its time from: a monotonic clock and single-shot timers.
// Production uses QtTimerSource; tests hand in a manual clock they advance themselves.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    // Milliseconds on a monotonic clock.
    virtual qint64 nowMs() = 0;
    virtual std::unique_ptr<OneShotTimer> createTimer() = 0;
};

} // namespace client
