#pragma once

#include <memory>

namespace system_event {

// Power events of the machine: power source, lid, suspend and resume. One observer per process;
// events reach the one listener set last, on the thread that created the observer (the GUI
// thread), in the order the system reported them.
class PowerEventObserver {
public:
    enum PowerEvent { OnAcPower = 0, OnBattery = 1, LidOpened = 2, LidClosed = 3, Suspending = 4, Resumed = 5 };

    class EventListener {
    public:
        virtual ~EventListener() = default;
        virtual void onPowerEvent(PowerEvent event) = 0;
    };

    virtual ~PowerEventObserver() = default;
    // Held weakly and replaces the listener held so far; a listener destroyed elsewhere simply
    // stops receiving events.
    virtual void addListener(std::weak_ptr<EventListener> listener) = 0;

    // The platform's observer (make_power); never null.
    static std::unique_ptr<PowerEventObserver> create();
};

const char* powerEventName(PowerEventObserver::PowerEvent event);

} // namespace system_event

// The back end chosen at build time: logind and UPower on the system bus.
std::unique_ptr<system_event::PowerEventObserver> make_power();
