#pragma once

#include <string>
#include <utility>
#include <vector>

// RandR 1.5 monitors of $DISPLAY for the simulated drivers: a plugged virtual monitor is a monitor
// without outputs. Each call opens its own connection under the Xlib lock.
namespace platform::virtualdisplay::randr {

// Adds `name` in its first mode right of every other monitor and lists its modes on the root window
// (VIRTUAL_MONITOR_MODES_<name>); false without a display or RandR 1.5.
bool addRightOfOthers(const std::string& name, const std::vector<std::pair<int, int>>& modes);
bool remove(const std::string& name);

} // namespace platform::virtualdisplay::randr
