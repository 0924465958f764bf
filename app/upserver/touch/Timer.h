#pragma once

// The timer the touch processors run on, so that tests drive it by hand.
namespace lpabstraction {

class Timer {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void onTimeout() = 0;
    };

    virtual ~Timer() = default;
    // Starts anew with the set interval.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Makes the timer single-shot with this interval.
    virtual void setSingleShotInterval(int ms) = 0;
};

} // namespace lpabstraction
