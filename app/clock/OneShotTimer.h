#pragma once

#include <functional>

namespace client {

// A single-shot timer on the thread that made it; start() on a running timer starts it over.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    virtual void setCallback(std::function<void()> callback) = 0;
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

} // namespace client
