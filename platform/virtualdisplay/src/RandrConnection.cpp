#include "RandrConnection.h"

#include <X11/extensions/Xrandr.h>

namespace platform::virtualdisplay::randr {
namespace {

// Written by the error handler, which runs only inside Xlib calls made under the Xlib lock.
int g_errors = 0;

int countErrors(::Display*, XErrorEvent*)
{
    ++g_errors;
    return 0;
}

} // namespace

Connection::Connection()
{
    dpy = XOpenDisplay(nullptr);
    previous = XSetErrorHandler(&countErrors);
    g_errors = 0;
}

Connection::~Connection()
{
    if (dpy)
        XCloseDisplay(dpy);
    XSetErrorHandler(previous);
}

bool Connection::randr15() const
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return dpy && XRRQueryExtension(dpy, &eventBase, &errorBase) && XRRQueryVersion(dpy, &major, &minor)
        && (major > 1 || (major == 1 && minor >= 5));
}

int Connection::takeErrors()
{
    if (dpy)
        XSync(dpy, False);
    const int errors = g_errors;
    g_errors = 0;
    return errors;
}

} // namespace platform::virtualdisplay::randr
