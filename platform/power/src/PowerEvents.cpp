/*
 * Connects the platform-neutral interface to the back end through make_power(), and gives each
 * event a fixed name for logs.
 */
#include "power/power.h"

namespace system_event {

std::unique_ptr<PowerEventObserver> PowerEventObserver::create() { return make_power(); }

const char* powerEventName(PowerEventObserver::PowerEvent event)
{
    switch (event) {
    case PowerEventObserver::OnAcPower: return "OnAcPower";
    case PowerEventObserver::OnBattery: return "OnBattery";
    case PowerEventObserver::LidOpened: return "LidOpened";
    case PowerEventObserver::LidClosed: return "LidClosed";
    case PowerEventObserver::Suspending: return "Suspending";
    case PowerEventObserver::Resumed: return "Resumed";
    }
    // Reached by a value outside the enumerators, such as a cast integer; the result can still be
    // printed.
    return "";
}

} // namespace system_event
