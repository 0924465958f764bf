#pragma once

#include <functional>
#include <string>

// The virtual display driver this desktop can have, installed once at start: on an X server that
// speaks RandR 1.5 and can make its screen larger, the RandR driver (RandrIddCxDriver); elsewhere
// (Xvfb or a screen at its maximum, an X server without RandR 1.5, a Wayland desktop) none. Before it
// decides, an extension that a killed client left on the X server is undone.
namespace platform::virtualdisplay {

struct PlatformDriverStatus {
    bool installed = false;
    // Why not, when not installed (a clause: "this X server cannot make its screen larger"); what
    // the driver may do, when installed.
    std::string detail;
    // What an earlier client left and this start undid; empty when nothing.
    std::string recovered;
    bool wayland = false;
};

// `log` receives the driver's own lines (plugs, refusals, removals) for the life of the process.
PlatformDriverStatus installPlatformDriver(std::function<void(const std::string&)> log);
// Takes away every monitor the driver still has plugged and stops serving its path.
void uninstallPlatformDriver();

} // namespace platform::virtualdisplay
