#pragma once

#include "waitable/Waitable.h"

#include <mutex>

namespace platform::waitable {

// A clock whose time moves only by advance(). Waits still wake at once for signalled objects; a
// wait's time limit and the timers run on the fake time.
class FakeClock : public Clock, public std::enable_shared_from_this<FakeClock> {
public:
    std::unique_ptr<OneShotTimer> makeTimer() override;
    int waitAny(const std::vector<Waitable*>& objects, std::chrono::milliseconds timeout) override;
    // Sleeps advance the fake time by their duration (nothing else waits for it).
    void sleep(std::chrono::milliseconds duration) override;

    void advance(std::chrono::milliseconds step);
    std::chrono::milliseconds now() const;
    // Number of threads inside waitAny right now.
    int waiters() const;

private:
    friend class FakeTimer;
    void fireDue();
    mutable std::mutex m_mutex;
    std::chrono::milliseconds m_now{0};
    int m_waiters = 0;
    std::vector<class FakeTimer*> m_timers;
};

} // namespace platform::waitable
