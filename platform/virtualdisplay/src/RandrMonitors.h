#pragma once

#include <string>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

// RandR 1.5 monitors of $DISPLAY for the virtual display drivers: a plugged virtual monitor is a
// monitor without outputs whose modes are listed on the root window (VIRTUAL_MONITOR_MODES_<name>),
// by which the display layer knows it as a driver's monitor. Each call opens its own connection
// under the Xlib lock.
namespace platform::virtualdisplay::randr {

// Adds `name` in its first mode right of every other monitor and lists its modes on the root window;
// false without a display or RandR 1.5. The screen keeps its size (the simulated driver's way).
bool addRightOfOthers(const std::string& name, const std::vector<std::pair<int, int>>& modes);
// Removes the monitor and its modes; false when it was not there.
bool remove(const std::string& name);

// On an open connection: lists the modes and sets the monitor at (x, y) in the first mode.
void setMonitor(::Display* dpy, const std::string& name, int x, int y, const std::vector<std::pair<int, int>>& modes);
// On an open connection: removes the modes and the monitor; false when the monitor was not there.
bool removeMonitor(::Display* dpy, const std::string& name);
// The right edge of the monitors the server lists (0 without any).
int rightEdge(::Display* dpy);

} // namespace platform::virtualdisplay::randr
