#pragma once

#include <power/power.h>

#include <functional>

namespace client {

// Turns the observer's power events into calls of one function object (the client core's power
// handler). Made shared: the observer holds it weakly. GUI thread.
class PowerEventListener : public system_event::PowerEventObserver::EventListener {
public:
    using Callback = std::function<void(system_event::PowerEventObserver::PowerEvent)>;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    void onPowerEvent(system_event::PowerEventObserver::PowerEvent event) override
    {
        if (_callback)
            _callback(event);
    }

private:
    Callback _callback;
};

} // namespace client
