#include "DrawOnWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

long windowPixel(unsigned long window, int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    long value = -1;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
        if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
            value = static_cast<long>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return value;
}

} // namespace windowtest
