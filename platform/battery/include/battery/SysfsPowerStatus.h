#pragma once

#include "battery/battery.h"

namespace battery {

// The power-supply class of sysfs under `root` (normally /sys/class/power_supply): a "Mains" or
// "USB" supply with online=1 means plugged in; the first "Battery" gives capacity and the time to
// empty from energy/power (or charge/current) while discharging. No battery: 255 and -1.
class SysfsPowerStatus : public PowerStatusSource {
public:
    explicit SysfsPowerStatus(std::string root);
    bool read(PowerStatus& status) override;

private:
    std::string m_root;
};

} // namespace battery
