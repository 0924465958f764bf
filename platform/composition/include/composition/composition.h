#pragma once

#include <string>

namespace composition {

// Whether a compositing manager runs on the X display: some client owns the _NET_WM_CM_S<screen>
// selection. False (and enabled = false) when no display can be opened; `display` empty means
// $DISPLAY.
bool isCompositionEnabled(bool& enabled, const std::string& display = std::string());

} // namespace composition
