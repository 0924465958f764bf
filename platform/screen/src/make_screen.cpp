// The one place that chooses how this process reads the desktop.
#include "PortalScreen.h"
#include "X11Screen.h"

#include <windows/windows.h>

#include <lol/lol.h>

#include <QByteArray>

namespace platform::screen {
namespace {

struct Choice {
    bool portal = false;
    const char* reason = "";
};

// The first test that matches decides, so when either variable points to Wayland no X connection
// is opened for the probe.
Choice choose()
{
    if (qgetenv("XDG_SESSION_TYPE") == "wayland")
        return {true, "a Wayland session (XDG_SESSION_TYPE=wayland)"};
    // A variable that is set but empty counts as unset here.
    if (!qgetenv("WAYLAND_DISPLAY").isEmpty())
        return {true, "a Wayland session (WAYLAND_DISPLAY is set)"};
    X11Screen probe;
    // Without a display connection nothing can be asked of the server, so the choice falls through
    // to X11 rather than the portal.
    if (probe.connected() && !probe.rootReadable())
        return {true, "the X server does not let this client read the screen"};
    return {false, "an X11 session"};
}

} // namespace

bool capturesThroughPortal()
{
    // Initialised once, on the first call: the probe and the log line are not repeated, and later
    // changes to the environment do not alter the answer.
    static const Choice choice = [] {
        const Choice c = choose();
        LOL_INFO << "[make_screen] " << (c.portal ? "Capture through the desktop's ScreenCast portal and PipeWire: "
                                                  : "Capture through X11: ")
                 << c.reason << ".";
        return c;
    }();
    return choice.portal;
}

std::unique_ptr<Screen> make_screen()
{
    if (capturesThroughPortal())
        return std::make_unique<PortalScreen>();
    return std::make_unique<X11Screen>();
}

} // namespace platform::screen

namespace platform::screen {

// Default for back ends without a change watch of their own; X11Screen overrides it.
std::unique_ptr<platform::windows::ChangeWatch> Screen::watchChanges(const QRect& rect)
{
    (void)rect;
    return nullptr;
}

std::unique_ptr<platform::windows::ChangeWatch> Screen::watchPictures()
{
    return nullptr;
}

} // namespace platform::screen
