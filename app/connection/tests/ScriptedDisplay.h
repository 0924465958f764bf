#pragma once

// A display layer for the connection tests, installed through the desktop interface's table: one
// primary screen; a switch-on request adds a virtual second screen when the script accepts it, the
// restore takes it away; the capture follows as the real layer's does (the extension once made, the
// primary screen on a switch-back request or the restore). Records what was asked. The defaults come
// back when it goes.
#include "eds/DesktopInterface.h"
#include "eds/EDSDesktopConfiguration.h"

#include <utility>
#include <vector>

namespace connectiontest {

struct ScriptedDisplay {
    bool accept = true;
    EDSDesktopConfiguration configuration;
    std::vector<std::pair<int, int>> requests; // mode, display id
    int restores = 0;

    ScriptedDisplay()
    {
        configuration.extendedDesktopSupport = true;
        configuration.screens << screen(1, true, false);
        count();
        edscommon::desktopinterface::Functions f;
        f.getDesktopConfiguration = [this] { return configuration; };
        f.requestExtendedDesktop = [this](EDSExtDesktopRequest r) {
            requests.emplace_back(r.mode, r.displayId);
            if (r.mode != 1) {
                configuration.captureMode = 0;
                return true;
            }
            if (accept && configuration.virtualScreenCount == 0) {
                configuration.screens << screen(2, false, true);
                count();
            }
            if (accept)
                configuration.captureMode = 1;
            return accept;
        };
        f.restoreDesktopState = [this] {
            ++restores;
            configuration.screens.erase(configuration.screens.begin() + 1, configuration.screens.end());
            configuration.captureMode = 0;
            count();
        };
        edscommon::desktopinterface::setFunctions(f);
    }
    ~ScriptedDisplay() { edscommon::desktopinterface::setFunctions(edscommon::desktopinterface::Functions{}); }
    ScriptedDisplay(const ScriptedDisplay&) = delete;
    ScriptedDisplay& operator=(const ScriptedDisplay&) = delete;

    bool extended() const { return configuration.virtualScreenCount > 0; }
    int captureMode() const { return configuration.captureMode; }
    // The desktop moves the capture by itself, asked by nobody here: an extended screen is
    // unplugged (the capture falls back to the primary one), or one that another program made is
    // captured. Called twice it puts things back.
    void moveCaptureByItself()
    {
        if (extended()) {
            configuration.screens.erase(configuration.screens.begin() + 1, configuration.screens.end());
            configuration.captureMode = 0;
        } else {
            configuration.screens << screen(2, false, true);
            configuration.captureMode = 1;
        }
        count();
    }

private:
    static EDSScreenInfo screen(int id, bool primary, bool virtualScreen)
    {
        EDSScreenInfo s;
        s.id = id;
        s.primary = primary;
        s.virtualScreen = virtualScreen;
        return s;
    }
    void count()
    {
        configuration.totalDesktopCount = int(configuration.screens.size());
        configuration.virtualScreenCount = configuration.totalDesktopCount - 1;
        configuration.physicalScreenCount = 1;
    }
};

} // namespace connectiontest
