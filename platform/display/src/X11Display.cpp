#include "display/display.h"

#include <xlib/XlibLock.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <mutex>
#include <set>
#include <string>

namespace platform::display {
namespace {

// One connection per query: the helpers are called from many threads and keep nothing between calls.
// The whole query holds the Xlib lock: it opens a display, sets RandR up on it and closes it again.
struct Connection {
    Connection()
        : dpy(XOpenDisplay(nullptr))
    {
    }
    ~Connection()
    {
        if (dpy)
            XCloseDisplay(dpy);
    }
    platform::xlib::XlibLock lock; // first: taken before the display opens, released after it closes
    ::Display* dpy;
};

std::string atomName(::Display* dpy, Atom atom)
{
    char* name = atom ? XGetAtomName(dpy, atom) : nullptr;
    std::string out = name ? name : "";
    if (name)
        XFree(name);
    return out;
}

bool randr15(::Display* dpy)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XRRQueryExtension(dpy, &eventBase, &errorBase) && XRRQueryVersion(dpy, &major, &minor)
        && (major > 1 || (major == 1 && minor >= 5));
}

struct MonitorInfo {
    std::string name;
    bool primary = false;
    int x = 0, y = 0, width = 0, height = 0;
};

// The monitors as RandR lists them; a server without RandR 1.5 (or one that lists none) has the
// whole root screen as its one monitor. Exactly one monitor is primary: a server that names none
// (Xvfb, a plain X server) has its first monitor lead, as the screens layer does.
std::vector<MonitorInfo> monitors(::Display* dpy)
{
    std::vector<MonitorInfo> out;
    if (!dpy)
        return out;
    if (randr15(dpy)) {
        int count = 0;
        XRRMonitorInfo* list = XRRGetMonitors(dpy, DefaultRootWindow(dpy), True, &count);
        for (int i = 0; list && i < count; ++i)
            out.push_back({atomName(dpy, list[i].name), list[i].primary != 0, list[i].x, list[i].y, list[i].width,
                           list[i].height});
        if (list)
            XRRFreeMonitors(list);
    }
    if (out.empty()) {
        const int screen = DefaultScreen(dpy);
        out.push_back({"screen", true, 0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen)});
    }
    bool anyPrimary = false;
    for (const auto& m : out)
        anyPrimary = anyPrimary || m.primary;
    if (!anyPrimary)
        out.front().primary = true;
    return out;
}

class X11Display : public platform::display::Display {
public:
    bool enumDevices(std::vector<DisplayDevice>& devices) override
    {
        Connection c;
        if (!c.dpy)
            return false;
        for (const auto& m : monitors(c.dpy)) {
            DisplayDevice d;
            d.deviceName = m.name;
            d.deviceString = "X11 RandR monitor";
            d.stateFlags = AttachedToDesktop | (m.primary ? PrimaryDevice : 0u);
            d.deviceId = "RANDR\\" + m.name;
            devices.push_back(d);
        }
        return true;
    }

    bool hasDisplayConfig() override { return true; }

    bool sources(std::vector<DisplaySource>& sources) override
    {
        Connection c;
        if (!c.dpy)
            return false;
        sources.clear();
        for (const auto& m : monitors(c.dpy))
            sources.push_back({m.name, true, m.width, m.height, 32, m.x, m.y, m.name});
        return true;
    }

    bool detachSource(const std::string& gdiName) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.insert(gdiName);
        return true;
    }

    // Removes the pending monitors from the server's list.
    bool commitPending() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pending.empty())
            return true;
        Connection c;
        if (!c.dpy || !randr15(c.dpy))
            return false;
        for (const auto& name : m_pending)
            XRRDeleteMonitor(c.dpy, DefaultRootWindow(c.dpy), XInternAtom(c.dpy, name.c_str(), False));
        XSync(c.dpy, False);
        m_pending.clear();
        return true;
    }

    bool compositionEnabled() override
    {
        Connection c;
        if (!c.dpy)
            return false;
        const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(c.dpy));
        return XGetSelectionOwner(c.dpy, XInternAtom(c.dpy, selection.c_str(), False)) != None;
    }

private:
    std::mutex m_mutex;
    std::set<std::string> m_pending;
};

} // namespace

std::unique_ptr<platform::display::Display> make_display()
{
    return std::make_unique<X11Display>();
}

} // namespace platform::display
