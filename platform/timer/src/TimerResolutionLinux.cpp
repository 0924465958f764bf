#include "timer/timer.h"

#include <mutex>

namespace timer {

namespace {

std::mutex& callsMutex()
{
    static std::mutex m;
    return m;
}

std::vector<PeriodCall>& calls()
{
    static std::vector<PeriodCall> c;
    return c;
}

class RecordingTimerResolution : public TimerResolution {
public:
    void beginPeriod(uint32_t periodMs) override
    {
        std::lock_guard<std::mutex> lock(callsMutex());
        calls().push_back({true, periodMs});
    }
    void endPeriod(uint32_t periodMs) override
    {
        std::lock_guard<std::mutex> lock(callsMutex());
        calls().push_back({false, periodMs});
    }
};

} // namespace

std::unique_ptr<TimerResolution> make_timer() { return std::make_unique<RecordingTimerResolution>(); }

TimerResolution& timerResolution()
{
    static const std::unique_ptr<TimerResolution> instance = make_timer();
    return *instance;
}

std::vector<PeriodCall> recordedPeriodCalls()
{
    std::lock_guard<std::mutex> lock(callsMutex());
    return calls();
}

} // namespace timer
