#pragma once

#include "power/power.h"

namespace system_event {

// A power observer that tests drive: send() delivers to the listener at once, on the caller's thread.
class FakePowerEventObserver : public PowerEventObserver {
public:
    void addListener(std::weak_ptr<EventListener> listener) override { m_listener = std::move(listener); }
    // False when no listener is alive.
    bool send(PowerEvent event)
    {
        auto listener = m_listener.lock();
        if (!listener)
            return false;
        listener->onPowerEvent(event);
        return true;
    }

private:
    std::weak_ptr<EventListener> m_listener;
};

} // namespace system_event
