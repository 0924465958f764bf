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
    // Milliseconds on a clock that also runs while the machine sleeps (a peer's time goes on then).
    // A source without one (a test's manual clock) has the monotonic clock stand for it.
    virtual qint64 sinceBootMs() { return nowMs(); }
    virtual std::unique_ptr<OneShotTimer> createTimer() = 0;
};

} // namespace client
