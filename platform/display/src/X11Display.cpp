#include "display/AnnouncedMonitors.h"
#include "display/display.h"

#include <xlib/AtomName.h>
#include <xlib/XlibLock.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace platform::display {
namespace {

using platform::xlib::atomName;

int ignoreErrors(::Display*, XErrorEvent*)
{
    return 0;
}

// One connection per query: the helpers are called from many threads and keep nothing between calls.
// The whole query holds the Xlib lock: it opens a display, sets RandR up on it and closes it again.
// Errors of a request (a monitor gone meanwhile, a mode refused) are ignored, not fatal.
struct Connection {
    Connection()
        : dpy(XOpenDisplay(nullptr))
    {
        previous = XSetErrorHandler(&ignoreErrors);
    }
    ~Connection()
    {
        if (dpy)
            XCloseDisplay(dpy);
        XSetErrorHandler(previous);
    }
    platform::xlib::XlibLock lock; // first: taken before the display opens, released after it closes
    ::Display* dpy;
    XErrorHandler previous = nullptr;
};

bool randr15(::Display* dpy)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return dpy && XRRQueryExtension(dpy, &eventBase, &errorBase) && XRRQueryVersion(dpy, &major, &minor)
        && (major > 1 || (major == 1 && minor >= 5));
}

struct MonitorInfo {
    std::string name;
    bool primary = false;
    int x = 0, y = 0, width = 0, height = 0;
    int mwidth = 0, mheight = 0;
    std::vector<RROutput> outputs;
    std::string announced; // the id a virtual display driver announced it by (a compositor's monitor)
};

// The monitors as RandR lists them; a server without RandR 1.5 (or one that lists none) has the
// whole root screen as its one monitor. Exactly one monitor is primary: a server that names none
// (Xvfb, a plain X server) has its first monitor lead, as the screens layer does. The monitors a
// driver announced are marked (the listed one at their place) or added after the others.
std::vector<MonitorInfo> monitors(::Display* dpy)
{
    std::vector<MonitorInfo> out;
    if (!dpy)
        return out;
    if (randr15(dpy)) {
        int count = 0;
        XRRMonitorInfo* list = XRRGetMonitors(dpy, DefaultRootWindow(dpy), True, &count);
        for (int i = 0; list && i < count; ++i) {
            MonitorInfo m{atomName(dpy, list[i].name), list[i].primary != 0, list[i].x, list[i].y, list[i].width,
                          list[i].height, list[i].mwidth, list[i].mheight, {}, {}};
            for (int o = 0; o < list[i].noutput; ++o)
                m.outputs.push_back(list[i].outputs[o]);
            out.push_back(m);
        }
        if (list)
            XRRFreeMonitors(list);
    }
    if (out.empty()) {
        const int screen = DefaultScreen(dpy);
        out.push_back({"screen", true, 0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen), 0, 0, {}, {}});
    }
    bool anyPrimary = false;
    for (const auto& m : out)
        anyPrimary = anyPrimary || m.primary;
    if (!anyPrimary)
        out.front().primary = true;
    std::vector<MonitorRect> listed;
    for (const auto& m : out)
        listed.push_back({m.x, m.y, m.width, m.height});
    const AnnouncedPlacement placement = placeAnnounced(listed);
    for (size_t i = 0; i < out.size(); ++i)
        out[i].announced = placement.listedIds[i];
    for (const auto& a : placement.unlisted)
        out.push_back({a.id, false, a.x, a.y, a.width, a.height, 0, 0, {}, a.id});
    return out;
}

// What a property read answers; the data is freed with it.
struct PropertyReply {
    ~PropertyReply()
    {
        if (data)
            XFree(data);
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
};

// The modes a virtual display driver listed for a monitor it made; empty when it did not make it.
std::vector<DisplayMode> driverModes(::Display* dpy, const std::string& name, bool& driverMade)
{
    std::vector<DisplayMode> modes;
    driverMade = false;
    const Atom property = XInternAtom(dpy, virtualModesProperty(name).c_str(), True);
    if (property == None)
        return modes;
    PropertyReply r;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), property, 0, 256, False, XA_CARDINAL, &r.type, &r.format,
                           &r.items, &r.after, &r.data) == Success
        && r.data && r.format == 32) {
        driverMade = true;
        const long* values = reinterpret_cast<const long*>(r.data);
        for (unsigned long i = 0; i + 1 < r.items; i += 2)
            modes.push_back({int32_t(values[i]), int32_t(values[i + 1]), 32, 0});
    }
    return modes;
}

// A monitor a virtual display driver made is the driver's to remove: it brings the monitor's windows
// back first and gives the screen its size again. Removed from here, the windows would lie outside
// every monitor until then, and a window manager would shove them aside meanwhile.
bool driverMonitor(::Display* dpy, const std::string& name)
{
    bool driverMade = false;
    driverModes(dpy, name, driverMade);
    return driverMade;
}

uint32_t connectorType(::Display* dpy, RROutput output)
{
    const Atom property = XInternAtom(dpy, "ConnectorType", True);
    if (property == None)
        return OutputOther;
    PropertyReply r;
    uint32_t technology = OutputOther;
    if (XRRGetOutputProperty(dpy, output, property, 0, 1, False, False, AnyPropertyType, &r.type, &r.format, &r.items,
                             &r.after, &r.data) == Success
        && r.data && r.items == 1 && r.type == XA_ATOM) {
        const std::string name = atomName(dpy, Atom(*reinterpret_cast<const long*>(r.data)));
        if (name == "VGA")
            technology = OutputVga;
        else if (name.rfind("DVI", 0) == 0)
            technology = OutputDvi;
        else if (name == "HDMI")
            technology = OutputHdmi;
        else if (name == "DisplayPort")
            technology = OutputDisplayPortExternal;
        else if (name == "Panel")
            technology = OutputInternal;
    }
    return technology;
}

const XRRModeInfo* modeInfo(const XRRScreenResources* res, RRMode id)
{
    for (int i = 0; res && i < res->nmode; ++i)
        if (res->modes[i].id == id)
            return &res->modes[i];
    return nullptr;
}

struct Resources {
    explicit Resources(::Display* dpy) : dpy(dpy), res(dpy ? XRRGetScreenResourcesCurrent(dpy, DefaultRootWindow(dpy)) : nullptr) {}
    ~Resources()
    {
        if (res)
            XRRFreeScreenResources(res);
    }
    ::Display* dpy;
    XRRScreenResources* res;
};

DisplayPath pathOf(::Display* dpy, const Resources& r, const MonitorInfo& m)
{
    DisplayPath p;
    p.deviceName = m.name;
    p.adapterPath = "RANDR";
    p.x = m.x, p.y = m.y, p.width = m.width, p.height = m.height;
    if (!m.announced.empty()) { // the compositor's monitor: its one mode is the size it was made with
        p.adapterPath = "COMPOSITOR";
        p.modes = {{m.width, m.height, 32, 0}};
        p.refreshNumerator = 60, p.refreshDenominator = 1;
        return p;
    }
    bool driverMade = false;
    p.modes = driverModes(dpy, m.name, driverMade);
    if (driverMade) {
        p.refreshNumerator = 60, p.refreshDenominator = 1;
        return p;
    }
    p.monitorName = m.name;
    for (RROutput o : m.outputs) {
        XRROutputInfo* info = r.res ? XRRGetOutputInfo(dpy, r.res, o) : nullptr;
        if (!info)
            continue;
        p.monitorDevicePath += (p.monitorDevicePath.empty() ? "" : ",") + std::string(info->name, size_t(info->nameLen));
        if (p.modes.empty()) {
            p.outputTechnology = connectorType(dpy, o);
            for (int k = 0; k < info->nmode; ++k)
                if (const XRRModeInfo* mi = modeInfo(r.res, info->modes[k]))
                    p.modes.push_back({int32_t(mi->width), int32_t(mi->height), 32, 0});
            if (info->crtc) {
                if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(dpy, r.res, info->crtc)) {
                    switch (crtc->rotation & 0xf) {
                    case RR_Rotate_90: p.rotation = 2; break;
                    case RR_Rotate_180: p.rotation = 3; break;
                    case RR_Rotate_270: p.rotation = 4; break;
                    default: p.rotation = 1; break;
                    }
                    if (const XRRModeInfo* mi = modeInfo(r.res, crtc->mode)) {
                        p.refreshNumerator = uint32_t(mi->dotClock);
                        p.refreshDenominator = uint32_t(mi->hTotal) * mi->vTotal;
                        if (!p.refreshNumerator)
                            p.refreshDenominator = 0;
                        p.scanLineOrdering = (mi->modeFlags & RR_Interlace) ? 2 : 1;
                    }
                    XRRFreeCrtcInfo(crtc);
                }
            }
        }
        XRRFreeOutputInfo(info);
    }
    if (p.modes.empty())
        p.modes.push_back({m.width, m.height, 32, 0});
    return p;
}

std::vector<DisplayPath> paths(::Display* dpy)
{
    std::vector<DisplayPath> out;
    Resources r(dpy);
    for (const auto& m : monitors(dpy))
        out.push_back(pathOf(dpy, r, m));
    return out;
}

void setMonitor(::Display* dpy, const std::string& name, int x, int y, int width, int height)
{
    XRRMonitorInfo* m = XRRAllocateMonitor(dpy, 0);
    if (!m)
        return;
    m->name = XInternAtom(dpy, name.c_str(), False);
    m->x = x, m->y = y, m->width = width, m->height = height;
    m->mwidth = (width * 254 + 480) / 960;
    m->mheight = (height * 254 + 480) / 960;
    // Xorg keeps a monitor of the same name as it was: it goes first (an error when there is none
    // is ignored).
    XRRDeleteMonitor(dpy, DefaultRootWindow(dpy), m->name);
    XRRSetMonitor(dpy, DefaultRootWindow(dpy), m);
    XRRFreeMonitors(m);
}

// Gives the monitor's first output the mode of that size at (x, y); false when it has none.
bool setOutputMode(::Display* dpy, const MonitorInfo& m, int x, int y, int width, int height)
{
    Resources r(dpy);
    if (!r.res || m.outputs.empty())
        return false;
    bool done = false;
    XRROutputInfo* info = XRRGetOutputInfo(dpy, r.res, m.outputs.front());
    if (info && info->crtc) {
        for (int k = 0; k < info->nmode && !done; ++k) {
            const XRRModeInfo* mi = modeInfo(r.res, info->modes[k]);
            if (mi && int(mi->width) == width && int(mi->height) == height) {
                RROutput output = m.outputs.front();
                done = XRRSetCrtcConfig(dpy, r.res, info->crtc, CurrentTime, x, y, mi->id, RR_Rotate_0, &output, 1)
                    == Success;
            }
        }
    }
    if (info)
        XRRFreeOutputInfo(info);
    return done;
}

// A driver's monitor that ends at the screen's right edge (where the driver grew the screen for it)
// takes the screen's edge with it when its size changes, so that no part of the screen lies beyond
// every monitor, where windows would be out of sight; the screen stays at least as tall as every
// monitor. A size the server does not allow leaves the screen as it is.
void fitScreenToDriverMonitor(::Display* dpy, const MonitorInfo& m, int width, int height)
{
    bool driverMade = false;
    driverModes(dpy, m.name, driverMade);
    const int screen = DefaultScreen(dpy);
    Window root = None;
    int x = 0, y = 0;
    unsigned screenWidth = 0, screenHeight = 0, border = 0, depth = 0;
    XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &screenWidth, &screenHeight, &border, &depth);
    if (!driverMade || m.x + m.width != int(screenWidth))
        return;
    int newHeight = m.y + height;
    for (const auto& other : monitors(dpy))
        if (other.name != m.name)
            newHeight = std::max(newHeight, other.y + other.height);
    const int newWidth = m.x + width;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    XRRGetScreenSizeRange(dpy, DefaultRootWindow(dpy), &minWidth, &minHeight, &maxWidth, &maxHeight);
    if (newWidth < minWidth || newHeight < minHeight || newWidth > maxWidth || newHeight > maxHeight
        || (newWidth == int(screenWidth) && newHeight == int(screenHeight)))
        return;
    const int mmWidth = int(long(DisplayWidthMM(dpy, screen)) * newWidth / std::max(1, int(screenWidth)));
    const int mmHeight = int(long(DisplayHeightMM(dpy, screen)) * newHeight / std::max(1, int(screenHeight)));
    XRRSetScreenSize(dpy, DefaultRootWindow(dpy), newWidth, newHeight, mmWidth, mmHeight);
}

class X11Display : public platform::display::Display {
public:
    bool enumDevices(std::vector<DisplayDevice>& devices) override
    {
        Connection c;
        if (!c.dpy)
            return false;
        Resources r(c.dpy);
        for (const auto& m : monitors(c.dpy)) {
            const DisplayPath p = pathOf(c.dpy, r, m);
            DisplayDevice d;
            d.deviceName = m.name;
            const bool driverMade = p.monitorName.empty() && p.monitorDevicePath.empty();
            d.deviceString = driverMade ? kVirtualAdapter : "X11 RandR monitor";
            d.stateFlags = AttachedToDesktop | (m.primary ? PrimaryDevice : 0u);
            d.deviceId = (m.announced.empty() ? "RANDR\\" : "COMPOSITOR\\") + m.name;
            d.hasSettings = true;
            d.x = m.x, d.y = m.y, d.width = m.width, d.height = m.height;
            d.modes = p.modes;
            devices.push_back(d);
        }
        return true;
    }

    bool hasDisplayConfig() override
    {
        Connection c;
        return randr15(c.dpy);
    }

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
            if (!driverMonitor(c.dpy, name))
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

    int32_t queryPaths(std::vector<DisplayPath>& out) override
    {
        Connection c;
        if (!randr15(c.dpy))
            return ConfigNotSupported;
        out = paths(c.dpy);
        return ConfigOk;
    }

    int32_t setTopology(Topology topology, bool validateOnly) override
    {
        Connection c;
        if (!randr15(c.dpy))
            return ConfigNotSupported;
        const std::vector<MonitorInfo> list = monitors(c.dpy);
        if (topology == Topology::Internal) {
            if (validateOnly)
                return ConfigOk;
            std::set<RROutput> keep;
            for (const auto& m : list)
                if (m.primary)
                    keep.insert(m.outputs.begin(), m.outputs.end());
            Resources r(c.dpy);
            for (const auto& m : list) {
                if (m.primary || !m.announced.empty()) // the compositor's monitor goes with its driver
                    continue;
                if (m.outputs.empty()) {
                    if (!driverMonitor(c.dpy, m.name))
                        XRRDeleteMonitor(c.dpy, DefaultRootWindow(c.dpy), XInternAtom(c.dpy, m.name.c_str(), False));
                    continue;
                }
                for (RROutput o : m.outputs) {
                    if (keep.count(o) || !r.res)
                        continue;
                    if (XRROutputInfo* info = XRRGetOutputInfo(c.dpy, r.res, o)) {
                        if (info->crtc)
                            XRRSetCrtcConfig(c.dpy, r.res, info->crtc, CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
                        XRRFreeOutputInfo(info);
                    }
                }
            }
            XSync(c.dpy, False);
            return ConfigOk;
        }
        if (list.size() >= 2)
            return ConfigOk;
        // A connected output without a CRTC can join, right of the others.
        Resources r(c.dpy);
        int right = 0;
        for (const auto& m : list)
            right = std::max(right, m.x + m.width);
        for (int i = 0; r.res && i < r.res->noutput; ++i) {
            XRROutputInfo* info = XRRGetOutputInfo(c.dpy, r.res, r.res->outputs[i]);
            if (!info)
                continue;
            const bool candidate = info->connection == RR_Connected && !info->crtc && info->ncrtc > 0 && info->nmode > 0;
            int32_t result = ConfigFailure;
            if (candidate) {
                result = ConfigOk;
                if (!validateOnly) {
                    RROutput output = r.res->outputs[i];
                    result = XRRSetCrtcConfig(c.dpy, r.res, info->crtcs[0], CurrentTime, right, 0, info->modes[0],
                                              RR_Rotate_0, &output, 1) == Success
                        ? ConfigOk
                        : ConfigFailure;
                }
            }
            XRRFreeOutputInfo(info);
            if (candidate)
                return result;
        }
        return ConfigFailure;
    }

    int32_t applyPaths(const std::vector<DisplayPath>& stored) override
    {
        Connection c;
        if (!randr15(c.dpy))
            return ConfigNotSupported;
        const std::vector<MonitorInfo> list = monitors(c.dpy);
        for (const auto& m : list) {
            if (!m.announced.empty()) // the compositor places its own monitor
                continue;
            auto it = std::find_if(stored.begin(), stored.end(), [&](const DisplayPath& p) { return p.deviceName == m.name; });
            if (it == stored.end()) {
                if (m.outputs.empty() && !driverMonitor(c.dpy, m.name))
                    XRRDeleteMonitor(c.dpy, DefaultRootWindow(c.dpy), XInternAtom(c.dpy, m.name.c_str(), False));
                continue;
            }
            if (it->x == m.x && it->y == m.y && it->width == m.width && it->height == m.height)
                continue;
            if (m.outputs.empty())
                setMonitor(c.dpy, m.name, it->x, it->y, it->width, it->height);
            else
                setOutputMode(c.dpy, m, it->x, it->y, it->width, it->height);
        }
        for (const auto& p : stored)
            if (p.monitorDevicePath.empty() && p.adapterPath == "RANDR"
                && std::none_of(list.begin(), list.end(), [&](const MonitorInfo& m) { return m.name == p.deviceName; }))
                setMonitor(c.dpy, p.deviceName, p.x, p.y, p.width, p.height);
        XSync(c.dpy, False);
        return ConfigOk;
    }

    int32_t setResolution(const std::string& deviceName, int32_t width, int32_t height) override
    {
        Connection c;
        if (!randr15(c.dpy))
            return ConfigNotSupported;
        if (width <= 0 || height <= 0)
            return ConfigInvalidParameter;
        for (const auto& m : monitors(c.dpy)) {
            if (m.name != deviceName)
                continue;
            if (!m.announced.empty()) // the compositor sized it as its driver asked
                return ConfigNotSupported;
            if (m.outputs.empty()) {
                setMonitor(c.dpy, m.name, m.x, m.y, width, height);
                fitScreenToDriverMonitor(c.dpy, m, width, height);
                XSync(c.dpy, False);
                return ConfigOk;
            }
            const bool done = setOutputMode(c.dpy, m, m.x, m.y, width, height);
            XSync(c.dpy, False);
            return done ? ConfigOk : ConfigInvalidParameter;
        }
        return ConfigInvalidParameter;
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
