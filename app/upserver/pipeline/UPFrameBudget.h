#pragma once

#include <chrono>

// The frame-rate bound of an encoder that never holds back a picture arriving at the source's own
// pace: frames earn one credit per frame interval, up to kCapacity credits, and each frame spends
// one (a generic cell-rate rule kept as one time point). A source that delivers no faster than the
// interval always finds a credit, whatever the jitter of its arrivals; over any stretch of time
// the frames never exceed the interval's rate plus kCapacity. Used by one thread.
class UPFrameBudget {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kCapacity = 2;

    void setInterval(Clock::duration interval) { mvInterval = interval; }
    Clock::duration interval() const { return mvInterval; }

    // The earliest time at which `credits` (1 .. kCapacity) are available; the past when they are now.
    Clock::time_point availableAt(int credits) const
    {
        if (!mvStarted)
            return Clock::time_point::min();
        return mvEarned - (kCapacity - credits) * mvInterval;
    }
    // A frame starts at `at` and spends one credit.
    void spend(Clock::time_point at)
    {
        mvEarned = (mvStarted && mvEarned > at ? mvEarned : at) + mvInterval;
        mvStarted = true;
    }
    void reset() { mvStarted = false; }

private:
    Clock::duration mvInterval = std::chrono::milliseconds(33);
    // When the budget is full again (all kCapacity credits); meaningful once started.
    Clock::time_point mvEarned{};
    bool mvStarted = false;
};
