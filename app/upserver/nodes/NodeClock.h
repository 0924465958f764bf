#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace upserver {

// The time a node paces itself by (the mixer): the steady clock here, a manual one in tests.
class NodeClock {
public:
    virtual ~NodeClock() = default;
    virtual int64_t nowMs() = 0;
    virtual void sleepForMs(int64_t ms) = 0;
    // Waits on `condition` (its mutex held through `lock`) until `done` holds or `ms` have passed.
    virtual void waitForMs(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, int64_t ms,
                           const std::function<bool()>& done) = 0;
};

class SteadyNodeClock : public NodeClock {
public:
    int64_t nowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepForMs(int64_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void waitForMs(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, int64_t ms,
                   const std::function<bool()>& done) override
    {
        condition.wait_for(lock, std::chrono::milliseconds(ms), done);
    }
};

} // namespace upserver
