/*
 * Sets, finds and removes RandR monitors that have no outputs, together with the root window
 * property that lists their modes. setMonitor and removeMonitor work on a connection the caller
 * holds, while addRightOfOthers and remove wrap them in a connection of their own and sync before
 * it closes.
 */
#include "RandrMonitors.h"

#include "RandrConnection.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace platform::virtualdisplay::randr {
namespace {

std::string modesProperty(const std::string& name)
{
    return "VIRTUAL_MONITOR_MODES_" + name;
}

} // namespace

int rightEdge(::Display* dpy)
{
    int count = 0, right = 0;
    XRRMonitorInfo* list = XRRGetMonitors(dpy, DefaultRootWindow(dpy), False, &count);
    for (int i = 0; list && i < count; ++i)
        right = std::max(right, list[i].x + list[i].width);
    if (list)
        XRRFreeMonitors(list);
    return right;
}

// `modes` must not be empty, as the first one gives the size; addRightOfOthers checks this before
// calling. The property is written before the monitor is set, so whoever sees the monitor can
// already find its modes.
void setMonitor(::Display* dpy, const std::string& name, int x, int y, const std::vector<std::pair<int, int>>& modes)
{
    const Window root = DefaultRootWindow(dpy);
    // Xlib takes format 32 data as an array of long, even where long has 64 bits.
    std::vector<long> values;
    for (const auto& mode : modes) {
        values.push_back(mode.first);
        values.push_back(mode.second);
    }
    const Atom property = XInternAtom(dpy, modesProperty(name).c_str(), False);
    XChangeProperty(dpy, root, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
    XRRMonitorInfo* m = XRRAllocateMonitor(dpy, 0);
    if (!m)
        return;
    m->name = XInternAtom(dpy, name.c_str(), False);
    m->x = x;
    m->y = y;
    m->width = modes.front().first;
    m->height = modes.front().second;
    // 96 dots per inch, as a monitor without an EDID is taken to be.
    m->mwidth = (m->width * 254 + 480) / 960;
    // Pixels times 25.4 / 96, rounded in integers: 1080 gives (274320 + 480) / 960 = 286 mm.
    m->mheight = (m->height * 254 + 480) / 960;
    XRRSetMonitor(dpy, root, m);
    XRRFreeMonitors(m);
}

bool removeMonitor(::Display* dpy, const std::string& name)
{
    const Window root = DefaultRootWindow(dpy);
    const Atom atom = XInternAtom(dpy, name.c_str(), False);
    int count = 0;
    bool present = false;
    // Looked up first, because deleting a monitor the server does not know is an X error.
    XRRMonitorInfo* list = XRRGetMonitors(dpy, root, False, &count);
    for (int i = 0; list && i < count; ++i)
        present = present || list[i].name == atom;
    if (list)
        XRRFreeMonitors(list);
    // Asks for an existing atom without creating one. The property goes even when the monitor is
    // already gone, so no stale mode list stays behind.
    const Atom property = XInternAtom(dpy, modesProperty(name).c_str(), True);
    if (property != None)
        XDeleteProperty(dpy, root, property);
    if (present)
        XRRDeleteMonitor(dpy, root, atom);
    return present;
}

bool addRightOfOthers(const std::string& name, const std::vector<std::pair<int, int>>& modes)
{
    if (modes.empty() || modes.front().first <= 0 || modes.front().second <= 0)
        return false;
    Connection c;
    if (!c.randr15())
        return false;
    setMonitor(c.dpy, name, rightEdge(c.dpy), 0, modes);
    XSync(c.dpy, False);
    return true;
}

bool remove(const std::string& name)
{
    Connection c;
    if (!c.randr15())
        return false;
    const bool present = removeMonitor(c.dpy, name);
    XSync(c.dpy, False);
    return present;
}

} // namespace platform::virtualdisplay::randr
