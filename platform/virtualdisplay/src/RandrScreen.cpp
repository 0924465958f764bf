/*
 * Grows the X screen to make room for a virtual monitor and takes that growth back later.
 * extendRight notes the original size and its own process in a mark on the root window, enlarges
 * the screen and sets the monitor; retract moves the windows home, removes the monitor and shrinks
 * the screen. recoverAbandoned does the same for a mark whose owner no longer runs. The mark is
 * the state shared between calls and between processes, so it stays while driver monitors remain
 * and must be readable by whichever process comes next.
 */
#include "RandrScreen.h"

#include "RandrConnection.h"
#include "RandrMonitors.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

namespace platform::virtualdisplay::randr {
namespace {

struct Monitor {
    std::string name;
    Area area;
    bool primary = false;
    bool driverMade = false; // no outputs and its modes listed by a driver
};

// A driver listed the monitor's modes on the root window.
bool hasDriverModes(::Display* dpy, const std::string& name)
{
    // The name must match the one modesProperty builds in RandrMonitors.cpp, or driver monitors
    // are no longer recognised.
    const Atom property = XInternAtom(dpy, ("VIRTUAL_MONITOR_MODES_" + name).c_str(), True);
    if (property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Two items, the first mode's width and height, are enough to tell that a list is there. A
    // missing property comes back with format 0.
    XGetWindowProperty(dpy, DefaultRootWindow(dpy), property, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                       &after, &data);
    const bool listed = data && format == 32;
    if (data)
        XFree(data);
    return listed;
}

std::vector<Monitor> monitors(::Display* dpy)
{
    std::vector<Monitor> out;
    int count = 0;
    XRRMonitorInfo* list = XRRGetMonitors(dpy, DefaultRootWindow(dpy), False, &count);
    for (int i = 0; list && i < count; ++i) {
        Monitor m;
        m.name = atomName(dpy, list[i].name);
        m.area = {list[i].x, list[i].y, list[i].width, list[i].height};
        m.primary = list[i].primary != 0;
        // The output count is tested first, which spares real monitors the property requests.
        m.driverMade = list[i].noutput == 0 && hasDriverModes(dpy, m.name);
        out.push_back(m);
    }
    if (list)
        XRRFreeMonitors(list);
    return out;
}

void rootSize(::Display* dpy, int& width, int& height)
{
    Window root = None;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    // Asks the server for the current size; Xlib's DisplayWidth would give what was stored when
    // the connection opened.
    XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &w, &h, &border, &depth);
    width = int(w);
    height = int(h);
}

// The mark: the screen before the first growth and who grew it.
struct Mark {
    // Width and height are the values sizeBack returns to; the millimetres keep the screen's
    // density while it grows. Pid, host and program together name the owner.
    int width = 0, height = 0, mmWidth = 0, mmHeight = 0;
    long pid = 0;
    std::string host, program;
};

// A process's program name as the kernel keeps it ("self": this process), spaces made '_'.
std::string programOf(const std::string& pid)
{
    std::ifstream in("/proc/" + pid + "/comm");
    std::string name;
    std::getline(in, name);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::string hostName()
{
    // One byte more than gethostname may fill, so the name ends in a zero even when it is cut.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

bool readMark(::Display* dpy, Mark& mark)
{
    const Atom property = XInternAtom(dpy, kRestoreMark, True);
    if (property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, DefaultRootWindow(dpy), property, 0, 1024, False, XA_STRING, &type, &format, &items,
                       &after, &data);
    const std::string text = data && format == 8 ? std::string(reinterpret_cast<const char*>(data), items) : "";
    if (data)
        XFree(data);
    if (text.empty())
        return false;
    std::map<std::string, std::string> fields;
    std::istringstream words(text);
    // Fields are split at white space, which is why programOf replaces spaces in the program name.
    // Words without '=' are skipped.
    for (std::string w; words >> w;) {
        const size_t eq = w.find('=');
        if (eq != std::string::npos)
            fields[w.substr(0, eq)] = w.substr(eq + 1);
    }
    // A missing or unreadable number becomes 0, because the map yields an empty string and atol
    // turns that into 0.
    auto number = [&](const char* key) { return std::atol(fields[key].c_str()); };
    mark.width = int(number("width"));
    mark.height = int(number("height"));
    mark.mmWidth = int(number("mmwidth"));
    mark.mmHeight = int(number("mmheight"));
    mark.pid = number("pid");
    mark.host = fields["host"];
    mark.program = fields["program"];
    // Without a positive size there is nothing to go back to, so such a mark counts as none.
    return mark.width > 0 && mark.height > 0;
}

// Writes one line such as "width=1920 height=1080 mmwidth=508 mmheight=286 pid=4711 host=desk
// program=viewer". The keys must stay the same as those readMark looks up.
void writeMark(::Display* dpy, const Mark& mark)
{
    std::ostringstream text;
    text << "width=" << mark.width << " height=" << mark.height << " mmwidth=" << mark.mmWidth
         << " mmheight=" << mark.mmHeight << " pid=" << mark.pid << " host=" << mark.host
         << " program=" << mark.program;
    const std::string s = text.str();
    XChangeProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, kRestoreMark, False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(s.data()), int(s.size()));
}

void deleteMark(::Display* dpy)
{
    const Atom property = XInternAtom(dpy, kRestoreMark, True);
    if (property != None)
        XDeleteProperty(dpy, DefaultRootWindow(dpy), property);
}

// The owner of a mark still runs: this process, or a live process of the same program on this host.
bool ownerRuns(const Mark& mark)
{
    if (mark.host != hostName() || mark.pid <= 0)
        return false;
    if (mark.pid == long(getpid()))
        return true;
    // Signal 0 delivers nothing and just tests for the process. EPERM means that it exists but
    // belongs to another user, so it still counts as alive.
    if (kill(pid_t(mark.pid), 0) != 0 && errno != EPERM)
        return false;
    // The system may have given the pid to another program since; the name tells them apart.
    return programOf(std::to_string(mark.pid)) == mark.program;
}

// Millimetres at the mark's density (96 dots per inch without one).
int millimetres(int pixels, int markPixels, int markMm)
{
    // Scales with rounding: with a mark of 1920 pixels and 508 mm, 3200 pixels give (1625600 +
    // 960) / 1920 = 847 mm. The product is taken in long to leave room for large sizes.
    if (markPixels > 0 && markMm > 0)
        return int((long(pixels) * markMm + markPixels / 2) / markPixels);
    return (pixels * 254 + 480) / 960;
}

// Sets the screen size; false when the server refused it.
bool resize(Connection& c, int width, int height, const Mark& mark)
{
    int w = 0, h = 0;
    rootSize(c.dpy, w, h);
    if (w == width && h == height)
        return true;
    // Clears errors of earlier requests, so that the count after the resize speaks for the resize
    // alone.
    c.takeErrors();
    XRRSetScreenSize(c.dpy, DefaultRootWindow(c.dpy), width, height, millimetres(width, mark.width, mark.mmWidth),
                     millimetres(height, mark.height, mark.mmHeight));
    return c.takeErrors() == 0;
}

// The windows a user would call theirs: the window manager's clients, or without one the mapped
// top-level windows.
std::vector<Window> userWindows(::Display* dpy)
{
    std::vector<Window> out;
    const Window root = DefaultRootWindow(dpy);
    const Atom clients = XInternAtom(dpy, "_NET_CLIENT_LIST", True);
    if (clients != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, root, clients, 0, 65536, False, XA_WINDOW, &type, &format, &items, &after, &data)
                == Success
            && data && format == 32) {
            // Format 32 items come back as longs, whatever the size of long, so they are copied
            // through a long pointer.
            const long* ids = reinterpret_cast<const long*>(data);
            out.assign(ids, ids + items);
        }
        if (data)
            XFree(data);
        // An empty client list falls through to the window tree, as if there were no window
        // manager.
        if (!out.empty())
            return out;
    }
    Window parent = None, rootReturn = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(dpy, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            // Leaves out unmapped windows and InputOnly ones, which show nothing.
            if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable && a.c_class == InputOutput)
                out.push_back(children[i]);
        }
        if (children)
            XFree(children);
    }
    return out;
}

// Where windows go back to: the primary monitor that is not a driver's, else the first such one.
Area homeArea(const std::vector<Monitor>& list, const Mark& mark)
{
    for (const Monitor& m : list)
        if (m.primary && !m.driverMade)
            return m.area;
    for (const Monitor& m : list)
        if (!m.driverMade)
            return m.area;
    // Reached when the server lists no monitor but drivers' ones: the screen size from the mark,
    // or 640x480 when there is no mark.
    return {0, 0, mark.width > 0 ? mark.width : 640, mark.height > 0 ? mark.height : 480};
}

// Pulls a span back from the far edge, then from the near one. A size of 400 at 1800 in an extent
// of 1920 from 0 moves to 1520. A size of 2400 would land at -480 and is set to 0: the near edge
// wins, so a window's top left corner stays in view.
int clampInto(int position, int size, int start, int extent)
{
    if (position + size > start + extent)
        position = start + extent - size;
    return std::max(position, start);
}

// The decorations a reparenting window manager drew round a window (_NET_FRAME_EXTENTS: left, right,
// top, bottom); none where no window manager says so.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

FrameExtents frameExtents(::Display* dpy, Window w)
{
    FrameExtents e;
    const Atom property = XInternAtom(dpy, "_NET_FRAME_EXTENTS", True);
    if (property == None)
        return e;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Accepts exactly four values; anything else leaves the extents at zero, and the window is
    // treated as having no frame.
    if (XGetWindowProperty(dpy, w, property, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
        && data && format == 32 && items == 4) {
        const long* v = reinterpret_cast<const long*>(data);
        e = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
    }
    if (data)
        XFree(data);
    return e;
}

// A window manager takes a move of a window as the place of its frame's corner, unless the window
// asked for static gravity (its client area's corner).
bool staticGravity(::Display* dpy, Window w)
{
    XSizeHints hints{};
    long supplied = 0;
    return XGetWMNormalHints(dpy, w, &hints, &supplied) && (hints.flags & PWinGravity)
        && hints.win_gravity == StaticGravity;
}

// Moves every window centred in `from` to the same place on `to`, kept inside it, its decorations
// included: with a reparenting window manager the window is moved by its frame, which lies round
// the client area the window's own position names.
void bringWindowsBack(::Display* dpy, const Area& from, const Area& to)
{
    const Window root = DefaultRootWindow(dpy);
    for (Window w : userWindows(dpy)) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, w, &a))
            continue;
        int x = 0, y = 0;
        Window child = None;
        // Under a reparenting window manager the window's own x and y are relative to its frame,
        // so the position is translated to root coordinates.
        if (!XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &child))
            continue;
        const FrameExtents e = frameExtents(dpy, w);
        // A client area of 800x600 at (2000, 100) with extents 5, 5, 30, 5 has a frame of 810x635
        // at (1995, 70). Moved from a monitor at (1920, 0) to a home at (0, 0), the frame lands at
        // (75, 70).
        const Area frame{x - e.left, y - e.top, a.width + e.left + e.right, a.height + e.top + e.bottom};
        if (!from.contains(frame.x + frame.width / 2, frame.y + frame.height / 2))
            continue;
        const int frameX = clampInto(to.x + frame.x - from.x, frame.width, to.x, to.width);
        const int frameY = clampInto(to.y + frame.y - from.y, frame.height, to.y, to.height);
        // With static gravity the move names the client area, so the frame's left and top are
        // added back: (80, 100) in the example above.
        if (staticGravity(dpy, w))
            XMoveWindow(dpy, w, frameX + e.left, frameY + e.top);
        else
            XMoveWindow(dpy, w, frameX, frameY);
    }
}

// After a driver monitor went: the screen as before the first growth once none is left (the mark
// goes with it), never smaller than the monitors that stay.
bool sizeBack(Connection& c, const Mark& mark)
{
    // The list is read here and not passed in, so the monitor to go must be removed before the
    // call. With a mark of 1920x1080 and a monitor of 1280x1024 still at (1920, 0), the screen
    // becomes 3200x1080.
    const std::vector<Monitor> list = monitors(c.dpy);
    int width = mark.width, height = mark.height;
    bool driverLeft = false;
    for (const Monitor& m : list) {
        width = std::max(width, m.area.x + m.area.width);
        height = std::max(height, m.area.y + m.area.height);
        driverLeft = driverLeft || m.driverMade;
    }
    const bool sized = resize(c, width, height, mark);
    if (!driverLeft)
        deleteMark(c.dpy);
    return sized;
}

} // namespace

// Without a display the result keeps its defaults. The maximum is asked for under RandR 1.5 alone,
// so callers check randr15 before they use it.
Growth screenGrowth()
{
    Growth g;
    Connection c;
    if (!c.dpy)
        return g;
    g.display = true;
    g.randr15 = c.randr15();
    rootSize(c.dpy, g.width, g.height);
    if (g.randr15) {
        int minWidth = 0, minHeight = 0;
        XRRGetScreenSizeRange(c.dpy, DefaultRootWindow(c.dpy), &minWidth, &minHeight, &g.maxWidth, &g.maxHeight);
    }
    return g;
}

bool extendRight(const std::string& name, const std::vector<std::pair<int, int>>& modes, Area& placed,
                 std::string& error)
{
    if (modes.empty() || modes.front().first <= 0 || modes.front().second <= 0) {
        error = "the monitor has no usable mode";
        return false;
    }
    Connection c;
    if (!c.dpy || !c.randr15()) {
        error = c.dpy ? "the X server does not speak RandR 1.5" : "no X display opens";
        return false;
    }
    // No other client can change monitors or the screen between the measuring and the setting.
    // From here on failures go through `ok` instead of returning, so that the ungrab below is
    // reached.
    XGrabServer(c.dpy);
    int width = 0, height = 0, minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    rootSize(c.dpy, width, height);
    XRRGetScreenSizeRange(c.dpy, DefaultRootWindow(c.dpy), &minWidth, &minHeight, &maxWidth, &maxHeight);
    const int right = rightEdge(c.dpy);
    // The screen grows just as far as needed: 1920x1080 with its right edge at 1920 and a mode of
    // 2560x1440 need 4480x1440. A mode that fits into free space changes nothing.
    const int needWidth = std::max(width, right + modes.front().first);
    const int needHeight = std::max(height, modes.front().second);
    bool ok = needWidth <= maxWidth && needHeight <= maxHeight;
    if (!ok) {
        error = "the X server cannot make its screen larger than " + std::to_string(maxWidth) + "x"
            + std::to_string(maxHeight) + " (" + std::to_string(needWidth) + "x" + std::to_string(needHeight)
            + " needed)";
    }
    Mark mark;
    // An existing mark is kept, as it holds the size before the first growth; a second monitor
    // must not replace it with the grown size.
    const bool marked = ok && readMark(c.dpy, mark);
    if (ok && !marked) {
        mark = Mark{width, height, DisplayWidthMM(c.dpy, DefaultScreen(c.dpy)),
                    DisplayHeightMM(c.dpy, DefaultScreen(c.dpy)), long(getpid()), hostName(), programOf("self")};
        // Written before the screen grows, so that a process that ends in between leaves a trace
        // recoverAbandoned can use.
        writeMark(c.dpy, mark);
    }
    if (ok && !resize(c, needWidth, needHeight, mark)) {
        error = "the X server refused a screen of " + std::to_string(needWidth) + "x" + std::to_string(needHeight);
        ok = false;
        // Removes a mark this call wrote; an older one still belongs to monitors placed earlier.
        if (!marked)
            deleteMark(c.dpy);
    }
    if (ok) {
        placed = {right, 0, modes.front().first, modes.front().second};
        setMonitor(c.dpy, name, placed.x, placed.y, modes);
        // takeErrors syncs first, so the server's answer to the new monitor is in before it is
        // judged.
        if (c.takeErrors() != 0) {
            error = "the X server refused the monitor " + name;
            removeMonitor(c.dpy, name);
            // Comes after the removal, so the refused monitor no longer counts towards the size to
            // keep.
            sizeBack(c, mark);
            ok = false;
        }
    }
    XUngrabServer(c.dpy);
    // Sends the ungrab out and waits until the server has handled it.
    XSync(c.dpy, False);
    return ok;
}

// False means no display or no RandR 1.5; a monitor that is already gone still gives true. Without
// a mark the monitor is removed and the screen keeps its size.
bool retract(const std::string& name, const Area& area)
{
    Connection c;
    if (!c.dpy || !c.randr15())
        return false;
    Mark mark;
    const bool marked = readMark(c.dpy, mark);
    const std::vector<Monitor> list = monitors(c.dpy);
    // Windows move while the screen still has its full size, before the monitor goes. The list may
    // still hold the leaving monitor, since homeArea passes over driver monitors.
    bringWindowsBack(c.dpy, area, homeArea(list, mark));
    removeMonitor(c.dpy, name);
    if (marked)
        sizeBack(c, mark);
    XSync(c.dpy, False);
    return true;
}

std::string recoverAbandoned()
{
    Connection c;
    if (!c.dpy || !c.randr15())
        return std::string();
    Mark mark;
    // An empty string means nothing was recovered: no mark, or one whose owner still runs and
    // needs its monitors.
    if (!readMark(c.dpy, mark) || ownerRuns(mark))
        return std::string();
    const std::vector<Monitor> list = monitors(c.dpy);
    const Area home = homeArea(list, mark);
    std::string removed;
    for (const Monitor& m : list) {
        if (!m.driverMade)
            continue;
        bringWindowsBack(c.dpy, m.area, home);
        removeMonitor(c.dpy, m.name);
        removed += (removed.empty() ? "" : ", ") + m.name;
    }
    const bool sized = sizeBack(c, mark);
    // sizeBack keeps the mark while a driver monitor is listed, for instance when a removal did
    // not take effect. Deleting it here ends the recovery, so the next start does not repeat it.
    deleteMark(c.dpy);
    XSync(c.dpy, False);
    int width = 0, height = 0;
    // Read again for the report, because the server may have refused the size asked for.
    rootSize(c.dpy, width, height);
    return "process " + std::to_string(mark.pid) + " ended while extended: removed "
        + (removed.empty() ? std::string("no monitor") : removed) + ", screen " + std::to_string(width) + "x"
        + std::to_string(height) + (sized ? "" : " (the server refused the size before)");
}

} // namespace platform::virtualdisplay::randr
