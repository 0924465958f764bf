#include "DrawOnWindow.h"

#include <X11/Xlib.h>

namespace windowtest {

bool fillWindowRect(unsigned long window, int x, int y, int width, int height, unsigned long rgb)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, rgb);
    XFillRectangle(display, window, gc, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(display, gc);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

} // namespace windowtest
