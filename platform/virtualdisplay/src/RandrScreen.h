#pragma once

#include <string>
#include <utility>
#include <vector>

// The X11 side of a virtual display that can be drawn on and captured: the screen (the root window)
// grows by the new monitor's mode and the monitor joins right of the others; taking it away brings
// the windows on it back onto the first monitor and gives the screen its size again. Before the
// screen first grows, the root window is marked with its size and its owner (VIRTUAL_MONITORS_RESTORE),
// so that a client killed while extended is undone by its next start. Each call opens its own
// connection to $DISPLAY under the Xlib lock.
namespace platform::virtualdisplay::randr {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// What the server of $DISPLAY allows.
struct Growth {
    bool display = false; // a display opened
    bool randr15 = false;
    int width = 0, height = 0, maxWidth = 0, maxHeight = 0;
    bool canGrow() const { return randr15 && maxWidth > width; }
};
Growth screenGrowth();

// Grows the screen by the first mode and adds `name` right of every monitor (its modes listed); the
// first growth leaves the restore mark. False with a reason (one clause) when the server refuses.
bool extendRight(const std::string& name, const std::vector<std::pair<int, int>>& modes, Area& placed,
                 std::string& error);
// Brings the windows centred in `area` onto the first monitor, removes `name`, and sizes the screen
// back: to its size before the first growth (the mark goes) once no driver monitor is left, never
// smaller than the monitors that stay. False without a display.
bool retract(const std::string& name, const Area& area);

// An extension left by a client that is gone (killed while extended) is undone as retract would;
// answers what was undone, empty when there was nothing to undo.
std::string recoverAbandoned();

// The root-window property of the mark (tests read and write it).
constexpr const char* kRestoreMark = "VIRTUAL_MONITORS_RESTORE";

} // namespace platform::virtualdisplay::randr
