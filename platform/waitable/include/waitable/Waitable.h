#pragma once

#include <chrono>
#include <memory>
#include <vector>

// Waitable objects as the driver threads use them: an event is signalled by set() and, when it is an
// auto-reset one, unsignalled again by the wait that reports it; a one-shot timer becomes signalled
// once its due time passes. waitAny reports the first signalled object in the order given.
namespace platform::waitable {

class Waitable {
public:
    virtual ~Waitable() = default;
    // The descriptor that polls readable while the object is signalled.
    virtual int fd() const = 0;
    // Called by the wait that reports this object: auto-reset objects drop their signal here.
    virtual void consume() = 0;
};

class Event : public Waitable {
public:
    Event(bool manualReset, bool initiallySet = false);
    ~Event() override;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    bool valid() const { return m_fd >= 0; }
    void set();
    void reset();
    bool isSet() const;
    bool manualReset() const { return m_manual; }
    int fd() const override { return m_fd; }
    void consume() override;

private:
    int m_fd = -1;
    bool m_manual;
};

class OneShotTimer : public Waitable {
public:
    // Arms the timer to fire once, `delay` from now (a new call re-arms it).
    virtual void fireIn(std::chrono::milliseconds delay) = 0;
};

enum : int { WaitTimeout = -1, WaitFailed = -2 };

// Time as the threads see it: timers, waits with a time limit and sleeps. The system clock is real;
// tests pass a FakeClock and move its time themselves.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<OneShotTimer> makeTimer() = 0;
    // Index of the first signalled object (consumed), WaitTimeout after `timeout` (negative: none),
    // WaitFailed when the wait itself fails.
    virtual int waitAny(const std::vector<Waitable*>& objects, std::chrono::milliseconds timeout) = 0;
    virtual void sleep(std::chrono::milliseconds duration) = 0;
};

std::shared_ptr<Clock> systemClock();

} // namespace platform::waitable
