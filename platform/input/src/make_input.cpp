// The one place that chooses how this process injects input: the way it captures decides (an X
// client of XWayland reaches only X clients through XTest; the desktop's own windows take input only
// through its remote-desktop session).
#include "X11Input.h"
#include "input/PortalInput.h"

#include <lol/lol.h>
#include <screen/screen.h>

namespace platform::input {

std::unique_ptr<Input> make_input()
{
    static const bool portal = [] {
        const bool p = screen::capturesThroughPortal();
        LOL_INFO << "[make_input] "
                 << (p ? "Input through the desktop's remote-desktop portal, with the screen cast: the capture "
                         "goes through the ScreenCast portal."
                       : "Input through XTest: the capture goes through X11.");
        return p;
    }();
    if (portal)
        return std::make_unique<PortalInput>();
    return makeX11Input();
}

} // namespace platform::input
