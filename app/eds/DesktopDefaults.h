#pragma once

#include "eds/EDSDesktopConfiguration.h"

#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

namespace platform::screen {
class Screen;
}

// Default entries of the desktop-interface table until the display-configuration work lands: the
// picture comes from the RandR monitors (ids 1-based, primary, geometry); mode 0 captures the
// primary screen, mode 1 (extended desktop) is refused; store and restore do nothing. All state is
// process-wide under the desktop lock (recursive).
namespace edscommon::desktopinterface::defaults {

EDSDesktopConfiguration getDesktopConfiguration();
void updateDesktopConfiguration();
QRect getScreenGeometry(int index);
QRect getPrimaryScreenGeometry();
int getPrimaryScreenNumber();
void logDesktopConfiguration();
bool requestExtendedDesktop(EDSExtDesktopRequest request);
void storeDesktopState();
void restoreDesktopState();
void setExtendedDesktopSize(QSize size);

// Where the monitors are read from (tests pass a fake); the default makes the platform screen.
void setScreenFactory(std::function<std::unique_ptr<platform::screen::Screen>()> factory);

} // namespace edscommon::desktopinterface::defaults
