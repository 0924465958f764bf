#pragma once

#include <memory>
#include <string>

namespace battery {

// What the machine's power supply reports. Unknown charge is 255, unknown time left is -1.
struct PowerStatus {
    bool pluggedIn = false;
    int percentage = 255;
    int secondsLeft = -1;
};

// Reads the power status; false when the read itself failed (the caller skips that check).
class PowerStatusSource {
public:
    virtual ~PowerStatusSource() = default;
    virtual bool read(PowerStatus& status) = 0;
};

} // namespace battery

// UPower's display device when UPower runs on the system bus, else /sys/class/power_supply.
std::unique_ptr<battery::PowerStatusSource> make_battery();
