#include "RandrMonitors.h"

#include <xlib/XlibLock.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <vector>

namespace platform::virtualdisplay::randr {
namespace {

int ignoreErrors(::Display*, XErrorEvent*)
{
    return 0;
}

// Errors of a request (a monitor deleted behind our back) must not end the process: they are
// ignored while the connection is open, under the Xlib lock.
struct Connection {
    Connection() : dpy(XOpenDisplay(nullptr)) { previous = XSetErrorHandler(&ignoreErrors); }
    ~Connection()
    {
        if (dpy)
            XCloseDisplay(dpy);
        XSetErrorHandler(previous);
    }
    XErrorHandler previous = nullptr;
    bool randr15() const
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        return dpy && XRRQueryExtension(dpy, &eventBase, &errorBase) && XRRQueryVersion(dpy, &major, &minor)
            && (major > 1 || (major == 1 && minor >= 5));
    }
    platform::xlib::XlibLock lock;
    ::Display* dpy;
};

} // namespace

bool addRightOfOthers(const std::string& name, const std::vector<std::pair<int, int>>& modes)
{
    if (modes.empty())
        return false;
    const int width = modes.front().first, height = modes.front().second;
    Connection c;
    if (!c.randr15() || width <= 0 || height <= 0)
        return false;
    const Window root = DefaultRootWindow(c.dpy);
    int count = 0;
    int right = 0;
    XRRMonitorInfo* list = XRRGetMonitors(c.dpy, root, False, &count);
    for (int i = 0; list && i < count; ++i)
        right = std::max(right, list[i].x + list[i].width);
    if (list)
        XRRFreeMonitors(list);
    XRRMonitorInfo* m = XRRAllocateMonitor(c.dpy, 0);
    if (!m)
        return false;
    m->name = XInternAtom(c.dpy, name.c_str(), False);
    m->x = right;
    m->y = 0;
    m->width = width;
    m->height = height;
    // 96 dots per inch, as a monitor without an EDID is taken to be.
    m->mwidth = (width * 254 + 480) / 960;
    m->mheight = (height * 254 + 480) / 960;
    // The display layer reads the monitor's modes here and knows it as a driver's monitor by it.
    std::vector<long> values;
    for (const auto& mode : modes) {
        values.push_back(mode.first);
        values.push_back(mode.second);
    }
    const Atom property = XInternAtom(c.dpy, ("VIRTUAL_MONITOR_MODES_" + name).c_str(), False);
    XChangeProperty(c.dpy, root, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
    XRRSetMonitor(c.dpy, root, m);
    XRRFreeMonitors(m);
    XSync(c.dpy, False);
    return true;
}

bool remove(const std::string& name)
{
    Connection c;
    if (!c.randr15())
        return false;
    const Window root = DefaultRootWindow(c.dpy);
    const Atom atom = XInternAtom(c.dpy, name.c_str(), False);
    int count = 0;
    bool present = false;
    XRRMonitorInfo* list = XRRGetMonitors(c.dpy, root, False, &count);
    for (int i = 0; list && i < count; ++i)
        present = present || list[i].name == atom;
    if (list)
        XRRFreeMonitors(list);
    const Atom property = XInternAtom(c.dpy, ("VIRTUAL_MONITOR_MODES_" + name).c_str(), True);
    if (property != None)
        XDeleteProperty(c.dpy, root, property);
    if (!present) {
        XSync(c.dpy, False);
        return false;
    }
    XRRDeleteMonitor(c.dpy, root, atom);
    XSync(c.dpy, False);
    return true;
}

} // namespace platform::virtualdisplay::randr
