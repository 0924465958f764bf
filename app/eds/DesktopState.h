#pragma once

#include "eds/DesktopConfiguration.h"

#include <display/display.h>

#include <mutex>
#include <utility>
#include <vector>

// The process-wide state of the desktop layer (internal to DesktopConfiguration.cpp and
// DisplayControl.cpp). Guarded by `lock`, the desktop lock.
namespace edscommon::desktopconfig::detail {

struct DesktopState {
    std::recursive_mutex lock;
    Environment environment;
    // The configuration.
    EDSDesktopConfiguration config;
    bool initialised = false;
    bool functionsLoaded = false;
    std::shared_ptr<ExtendedDesktopDriverInterface> driver;
    bool driverLoaded = false;
    bool noDriverLogged = false; // the Linux choice named once
    // Display control.
    bool hasStored = false;
    std::vector<platform::display::DisplayPath> stored;
    bool pending = false;
    int32_t pendingMode = 0;
    int32_t pendingId = 0;
    bool extendedByUs = false;
    QSize requested{0, 0};
    std::vector<std::pair<int, int>> fallbacks{{1920, 1080}};
};

DesktopState& state();
std::shared_ptr<platform::display::Display> display();

} // namespace edscommon::desktopconfig::detail
