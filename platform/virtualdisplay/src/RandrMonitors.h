#pragma once

#include <string>

// RandR 1.5 monitors of $DISPLAY for the simulated drivers: a plugged virtual monitor is a monitor
// without outputs. Each call opens its own connection under the Xlib lock.
namespace platform::virtualdisplay::randr {

// Adds `name` (width x height) right of every other monitor; false without a display or RandR 1.5.
bool addRightOfOthers(const std::string& name, int width, int height);
bool remove(const std::string& name);

} // namespace platform::virtualdisplay::randr
