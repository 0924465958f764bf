#pragma once

#include "windows/windows.h"

#include <memory>

namespace platform::windows {

// The changes of one window on its own Xlib connection: XDamage on the root's child that holds it
// (its frame) and, for the picture as it shows, on the root within the frame's rectangle; the
// frame's configure, map, unmap and destroy events and the client's WM_STATE and _NET_WM_STATE.
// Null when the display or the DAMAGE and XFIXES extensions are not there.
std::unique_ptr<ChangeWatch> makeX11ChangeWatch(uint32_t frame, uint32_t client, bool shown);
// What the root window shows within `area`: its damage there and its own configure events.
std::unique_ptr<ChangeWatch> makeX11ScreenWatch(const Box& area);

} // namespace platform::windows
