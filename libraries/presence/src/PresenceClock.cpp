/*
 * Supplies the default clock of presence detection, with intervals from the steady clock and the
 * time of day from Qt.
 */
#include "presence/PresenceClock.h"

#include <QTime>

#include <chrono>

namespace {

class SystemPresenceClock final : public PresenceClock {
public:
    std::int64_t monotonicMs() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int timeOfDayMs() const override
    {
        const QTime now = QTime::currentTime();
        return now.isValid() ? now.msecsSinceStartOfDay() : 0;
    }
};

} // namespace

std::shared_ptr<const PresenceClock> systemPresenceClock()
{
    // Created once, on the first call, and shared by every caller; the language makes this
    // initialisation thread-safe. The object has no state of its own.
    static const auto clock = std::make_shared<const SystemPresenceClock>();
    return clock;
}
