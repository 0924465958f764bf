/*
 * Supplies real time and timers: the clock starts with its source, and each created timer wraps a
 * QTimer of its own that runs the callback set last.
 */
#include "clock/QtTimerSource.h"

#include "clock/OneShotTimer.h"

#include <QTimer>

#include <time.h>

namespace client {

namespace {

class QtOneShotTimer : public OneShotTimer {
public:
    QtOneShotTimer()
    {
        m_timer.setSingleShot(true);
        // Qt's default coarse timers may miss the interval by about five percent.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_callback)
                m_callback();
        });
    }
    void setCallback(std::function<void()> callback) override { m_callback = std::move(callback); }
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_callback;
};

} // namespace

QtTimerSource::QtTimerSource() { m_clock.start(); }

qint64 QtTimerSource::sinceBootMs()
{
    timespec now{};
    // Without this clock the monotonic one stands in.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return nowMs();
    // Fractions are cut off: 12 s and 345678901 ns give 12345.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

std::unique_ptr<OneShotTimer> QtTimerSource::createTimer() { return std::make_unique<QtOneShotTimer>(); }

} // namespace client
