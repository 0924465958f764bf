#pragma once

// The desktop the mirroring tests and bench share: one active primary screen of the given size,
// captured, handed to the capture code through the desktop interface (header only; the user links eds).

#include <eds/DesktopInterface.h>

#include <QRect>

inline EDSDesktopConfiguration& oneScreenDesktop()
{
    static EDSDesktopConfiguration config;
    return config;
}

inline void installOneScreenDesktop(int width, int height, int rotation = 0)
{
    EDSDesktopConfiguration config;
    config.capturedId = 1;
    config.validConfig = true;
    EDSScreenInfo screen;
    screen.id = 1;
    screen.geometry = QRect(0, 0, width, height);
    screen.rotation = rotation;
    screen.primary = true;
    screen.active = true;
    config.screens.append(screen);
    config.updateCapturedScreen();
    oneScreenDesktop() = config;
    edscommon::desktopinterface::Functions f;
    f.getDesktopConfiguration = [] { return oneScreenDesktop(); };
    f.logDesktopConfiguration = [] {};
    edscommon::desktopinterface::setFunctions(f);
}
