#pragma once

#include "clock/TimerSource.h"

#include <QElapsedTimer>

namespace client {

// Real time: QElapsedTimer and single-shot QTimers of the calling thread.
class QtTimerSource : public TimerSource {
public:
    QtTimerSource();
    qint64 nowMs() override { return m_clock.elapsed(); }
    qint64 sinceBootMs() override; // CLOCK_BOOTTIME
    std::unique_ptr<OneShotTimer> createTimer() override;

private:
    QElapsedTimer m_clock;
};

} // namespace client
