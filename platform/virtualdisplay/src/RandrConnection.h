#pragma once

#include <xlib/AtomName.h>
#include <xlib/XlibLock.h>

#include <X11/Xlib.h>

#include <string>

// One connection to $DISPLAY for the RandR work of the virtual display drivers, opened and closed
// under the Xlib lock and held for the whole step. Errors of requests (a monitor deleted behind our
// back, a screen size refused) must not end the process: they are counted instead, and a step that
// needs to know syncs and reads the count.
namespace platform::virtualdisplay::randr {

struct Connection {
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // RandR 1.5 or later (monitors).
    bool randr15() const;
    // Errors the server answered since the connection opened (or since the last call), after a sync.
    int takeErrors();

    platform::xlib::XlibLock lock; // first: taken before the display opens, released after it closes
    ::Display* dpy = nullptr;
    XErrorHandler previous = nullptr;
};

using platform::xlib::atomName;

} // namespace platform::virtualdisplay::randr
