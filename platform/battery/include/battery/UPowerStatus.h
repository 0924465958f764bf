#pragma once

#include "battery/battery.h"

#include <QDBusConnection>

namespace battery {

// UPower's composite display device: OnBattery of the daemon, Percentage and TimeToEmpty of
// /org/freedesktop/UPower/devices/DisplayDevice (not present: 255 and -1).
class UPowerStatus : public PowerStatusSource {
public:
    explicit UPowerStatus(QDBusConnection bus);
    bool read(PowerStatus& status) override;
    // Whether UPower answers on this bus.
    static bool available(const QDBusConnection& bus);

private:
    QDBusConnection m_bus;
};

} // namespace battery
