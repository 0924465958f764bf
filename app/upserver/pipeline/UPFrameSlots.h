#pragma once

#include <atomic>
#include <chrono>

// The pace of a stream: a frame may start at the earliest one frame interval after the previous
// one. The interval is 1 s / fps in nanoseconds (60 fps gives 60 frames a second, not the 62.5 of a
// whole-millisecond interval). The frame rate may change from any thread; the slot itself belongs
// to the one thread that starts the frames.
class UPFrameSlots {
public:
    using Clock = std::chrono::steady_clock;

    explicit UPFrameSlots(int framesPerSecond = 30) { setFramesPerSecond(framesPerSecond); }

    // Values below 1 count as 1.
    void setFramesPerSecond(int framesPerSecond) { mvFramesPerSecond.store(framesPerSecond < 1 ? 1 : framesPerSecond); }
    int framesPerSecond() const { return mvFramesPerSecond.load(); }
    Clock::duration interval() const { return std::chrono::nanoseconds(1000000000LL / framesPerSecond()); }

    // When the next frame may start: at once before the first frame and after `reset`.
    Clock::time_point nextSlot() const { return mvStarted ? mvLastStart + interval() : Clock::time_point::min(); }
    bool isDue(Clock::time_point now) const { return now >= nextSlot(); }
    // A frame starts at `at`.
    void take(Clock::time_point at)
    {
        mvLastStart = at;
        mvStarted = true;
    }
    void reset() { mvStarted = false; }

private:
    std::atomic<int> mvFramesPerSecond{30};
    Clock::time_point mvLastStart{};
    bool mvStarted = false;
};
