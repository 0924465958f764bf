#pragma once

#include <QString>

namespace platform::screencast {

// Has a wlroots desktop draw each of its screens once more with nothing on them changed: a
// transparent surface of one pixel in the top layer of each screen, for one drawn frame. The wlr
// portal copies a screen only once the compositor has drawn it with a change since that portal's
// last copy, so a still screen that an earlier cast copied (this process's, another program's, or a
// copy the portal lost) otherwise sends no picture until something on it changes.
class ScreenRepaint {
public:
    enum class Result {
        Drawn,       // every screen was drawn with the surface on it
        Unavailable, // no Wayland desktop here, or one without the layer shell (GNOME): nothing to do
        TimedOut,    // asked, not all drawn within the time (the change may still bring the picture)
    };
    // `display`: the Wayland display's name or path, as WAYLAND_DISPLAY gives it (empty: none).
    // Waits up to `timeoutMs`; `why` tells what was missing or late.
    static Result drawOnce(const QString& display, int timeoutMs, QString* why);
};

} // namespace platform::screencast
