#include "content_source/EngineClock.h"

#include <chrono>

namespace content_source {
namespace {

class SteadyEngineClock : public EngineClock {
public:
    int64_t nowNs() override
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int64_t deadlineNs,
                   const std::function<bool()>& woken) override
    {
        // Waits in slices of at most an hour: deadlines of "in effect never" must not overflow the
        // conversions inside the library.
        constexpr int64_t kSlice = 3600LL * 1000 * 1000 * 1000;
        while (!woken()) {
            const int64_t left = deadlineNs - nowNs();
            if (left <= 0)
                return false;
            cv.wait_for(lock, std::chrono::nanoseconds(left < kSlice ? left : kSlice));
        }
        return true;
    }
};

} // namespace

std::shared_ptr<EngineClock> steadyEngineClock()
{
    static auto clock = std::make_shared<SteadyEngineClock>();
    return clock;
}

} // namespace content_source
