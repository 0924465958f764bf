#pragma once

// The desktop layer on one private X display for a test: DISPLAY names it (no Wayland session), and
// the desktop entries, the display layer and the desktop state start afresh; the display layer and
// the state are dropped again when the scope ends, the environment put back.
#include "content_source/DisplayHelper.h"
#include "eds/DesktopConfiguration.h"
#include "eds/DesktopInterface.h"

#include <testsupport/ScopedEnv.h>

#include <chrono>
#include <string>

namespace edstest {

struct DesktopOnDisplay {
    explicit DesktopOnDisplay(const std::string& display)
    {
        env.set("DISPLAY", display);
        env.unset("WAYLAND_DISPLAY");
        env.unset("XDG_SESSION_TYPE");
        env.unset("XDG_CURRENT_DESKTOP");
        edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions());
        content_source::helper::setDisplay(nullptr);
        // The waits between extension attempts cost nothing here.
        edscommon::desktopconfig::setEnvironment({nullptr, [](std::chrono::milliseconds) {}});
    }
    ~DesktopOnDisplay()
    {
        content_source::helper::setDisplay(nullptr);
        edscommon::desktopconfig::setEnvironment({});
    }
    DesktopOnDisplay(const DesktopOnDisplay&) = delete;
    DesktopOnDisplay& operator=(const DesktopOnDisplay&) = delete;

    testsupport::ScopedEnv env;
};

} // namespace edstest
