#include "battery/SysfsPowerStatus.h"
#include "battery/UPowerStatus.h"

#include <lol/lol.h>

std::unique_ptr<battery::PowerStatusSource> make_battery()
{
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (battery::UPowerStatus::available(bus)) {
        LOL_DEBUG << "[make_battery] UPower display device";
        return std::make_unique<battery::UPowerStatus>(bus);
    }
    LOL_DEBUG << "[make_battery] no UPower on the system bus: /sys/class/power_supply";
    return std::make_unique<battery::SysfsPowerStatus>("/sys/class/power_supply");
}
