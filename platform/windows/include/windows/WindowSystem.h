#pragma once

#include "windows/windows.h"

#include <memory>

// Which window system the Win32-shaped window questions go to: system_event::WindowInfo::create,
// the desktop enumeration, the z-order, the parent, the owning process and platform_utils' window
// helpers. Nothing installed: the X11 display itself. Installing a scripted one (tests, the
// automation stand-in) routes all of them to it until it is uninstalled. Any thread.
namespace platform::windows {

// null uninstalls.
void installWindowSystem(std::shared_ptr<Windows> windows);
// The installed window system, null when none is.
std::shared_ptr<Windows> installedWindowSystem();

} // namespace platform::windows
