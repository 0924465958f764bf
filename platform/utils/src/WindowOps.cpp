// Window operations on X11 through Xlib and the EWMH hints. Each call opens its own display
// connection and closes it, so no state is kept. Stacking order: the window manager's
// _NET_CLIENT_LIST_STACKING when it publishes one, else the root's children (bottom to top).
// While a window system is installed in place of the display, every helper asks it instead.
#include "platform_utils/WindowsHelpers.h"

// Before Xlib, whose macros (None, Status, ...) clash with Qt's names.
#include <windows/WindowSystem.h>
#include <xlib/XlibLock.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace platform_utils {

namespace {

// Xlib reports protocol errors through one process-wide handler: installed once, it counts
// errors per thread so that a call can tell whether its own requests failed.
thread_local int t_errors = 0;
int countError(Display*, XErrorEvent*)
{
    ++t_errors;
    return 0;
}

class Connection {
public:
    Connection()
    {
        static std::once_flag once;
        std::call_once(once, [] { XSetErrorHandler(countError); });
        m_display = platform::xlib::XlibLock::openDisplay(nullptr);
        t_errors = 0;
    }
    ~Connection() { platform::xlib::XlibLock::closeDisplay(m_display); }
    Display* get() const { return m_display; }
    explicit operator bool() const { return m_display != nullptr; }
    // Waits until the server has handled every request; true when none of them failed.
    bool settle()
    {
        XSync(m_display, False);
        return t_errors == 0;
    }
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }

    std::vector<Window> propertyWindows(Window window, const char* name)
    {
        std::vector<Window> windows;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, atom(name), 0, 65536, False, AnyPropertyType, &type, &format, &count,
                               &after, &data)
                == Success
            && data && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            windows.assign(values, values + count);
        }
        if (data)
            XFree(data);
        return windows;
    }

    std::vector<Window> stacking()
    {
        const Window root = DefaultRootWindow(m_display);
        std::vector<Window> list = propertyWindows(root, "_NET_CLIENT_LIST_STACKING");
        if (!list.empty())
            return list;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, root, &rootReturn, &parent, &children, &count) && children)
            list.assign(children, children + count);
        if (children)
            XFree(children);
        return list;
    }

    bool exists(Window window, XWindowAttributes* attributes = nullptr)
    {
        XWindowAttributes local;
        const int before = t_errors;
        const Status ok = XGetWindowAttributes(m_display, window, attributes ? attributes : &local);
        return ok != 0 && t_errors == before;
    }

    bool hasState(Window window, const char* state)
    {
        const Atom wanted = atom(state);
        for (Window value : propertyWindows(window, "_NET_WM_STATE")) {
            if (value == wanted)
                return true;
        }
        return false;
    }

private:
    Display* m_display = nullptr;
};

int indexIn(const std::vector<Window>& list, Window window)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == window)
            return static_cast<int>(i);
    }
    return -1;
}

bool placeBelow(Connection& x, Window window, Window sibling)
{
    XWindowChanges changes{};
    changes.sibling = sibling;
    changes.stack_mode = Below;
    XConfigureWindow(x.get(), window, CWSibling | CWStackMode, &changes);
    return x.settle();
}

bool isToolWindow(Connection& x, Window window)
{
    const Atom utility = x.atom("_NET_WM_WINDOW_TYPE_UTILITY");
    const Atom toolbar = x.atom("_NET_WM_WINDOW_TYPE_TOOLBAR");
    for (Window type : x.propertyWindows(window, "_NET_WM_WINDOW_TYPE")) {
        if (type == utility || type == toolbar)
            return true;
    }
    return false;
}

std::shared_ptr<platform::windows::Windows> installed()
{
    return platform::windows::installedWindowSystem();
}

bool hasClientProperties(Connection& x, Window window)
{
    for (const char* name : {"WM_CLASS", "WM_STATE"}) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(x.get(), window, x.atom(name), 0, 0, False, AnyPropertyType, &type,
                                              &format, &count, &after, &data)
                == Success
            && type != None;
        if (data)
            XFree(data);
        if (found)
            return true;
    }
    return false;
}

std::vector<Window> childrenFrontToBack(Connection& x, Window window)
{
    std::vector<Window> list;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x.get(), window, &rootReturn, &parent, &children, &count) && children)
        list.assign(children, children + count);
    if (children)
        XFree(children);
    std::reverse(list.begin(), list.end());
    return list;
}

// The client windows at and below `window`: a client ends the descent, frames are looked into.
void appendClients(Connection& x, Window window, int depth, std::vector<WindowHandle>& out)
{
    for (Window child : childrenFrontToBack(x, window)) {
        if (hasClientProperties(x, child))
            out.push_back(child);
        else if (depth < 3)
            appendClients(x, child, depth + 1, out);
    }
}

// The installed system's stand-in for sending a window behind the other visible windows.
bool sendBehindVisibleWindows(platform::windows::Windows& w, WindowHandle window)
{
    WindowHandle last = 0;
    for (WindowHandle next = w.nextWindow(window); next != 0; next = w.nextWindow(next)) {
        const platform::windows::Styles styles = w.styles(next);
        if (styles.visible && !styles.toolWindow && w.exists(next))
            last = next;
    }
    return last != 0 && w.placeBelow(window, last);
}

} // namespace

std::vector<WindowHandle> enumDesktopWindows()
{
    if (auto w = installed()) {
        const auto all = w->allWindows();
        return std::vector<WindowHandle>(all.begin(), all.end());
    }
    Connection x;
    std::vector<WindowHandle> out;
    if (x)
        appendClients(x, DefaultRootWindow(x.get()), 0, out);
    return out;
}

WindowHandle getParentWindow(WindowHandle window)
{
    if (auto w = installed())
        return w->parent(window);
    Connection x;
    if (!x || !x.exists(window))
        return 0;
    Window owner = None;
    if (!XGetTransientForHint(x.get(), window, &owner) || owner == DefaultRootWindow(x.get()))
        return 0;
    return owner;
}

WindowHandle getFirstChildWindow(WindowHandle window)
{
    if (auto w = installed())
        return w->firstChild(window);
    Connection x;
    if (!x || window == 0 || !x.exists(window))
        return 0;
    const std::vector<Window> children = childrenFrontToBack(x, window);
    return children.empty() ? 0 : children.front();
}

bool isWindow(WindowHandle window)
{
    if (auto w = installed())
        return window != 0 && w->exists(window);
    Connection x;
    return x && window != 0 && x.exists(window);
}

std::uint32_t getWindowProcessId(WindowHandle window)
{
    if (auto w = installed())
        return w->exists(window) ? w->processId(window) : 0;
    Connection x;
    if (!x || !x.exists(window))
        return 0;
    const std::vector<Window> pid = x.propertyWindows(window, "_NET_WM_PID");
    return pid.empty() ? 0 : static_cast<std::uint32_t>(pid.front());
}

WindowHandle getForegroundWindow()
{
    if (auto w = installed())
        return w->foreground();
    Connection x;
    if (!x)
        return 0;
    const std::vector<Window> active = x.propertyWindows(DefaultRootWindow(x.get()), "_NET_ACTIVE_WINDOW");
    if (!active.empty() && active.front() != None)
        return active.front();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x.get(), &focus, &revert);
    return focus == None || focus == PointerRoot ? 0 : focus;
}

WindowHandle getNextWindow(WindowHandle window)
{
    if (auto w = installed())
        return w->nextWindow(window);
    Connection x;
    if (!x)
        return 0;
    const std::vector<Window> list = x.stacking();
    const int index = indexIn(list, window);
    return index > 0 ? list[static_cast<size_t>(index - 1)] : 0;
}

bool placeWindowAbove(WindowHandle window, WindowHandle reference)
{
    if (auto w = installed()) {
        // Below the window that lies just above the reference.
        WindowHandle above = 0;
        for (WindowHandle candidate : w->allWindows())
            if (w->nextWindow(candidate) == reference)
                above = candidate;
        return above != 0 && (above == window || w->placeBelow(window, above));
    }
    Connection x;
    if (!x)
        return false;
    const std::vector<Window> list = x.stacking();
    const int index = indexIn(list, reference);
    if (index < 0 || index + 1 >= static_cast<int>(list.size()))
        return false; // nothing above the reference: nothing moves
    return placeBelow(x, window, list[static_cast<size_t>(index + 1)]);
}

bool moveWindowToBackground(WindowHandle window)
{
    if (auto w = installed())
        return w->exists(window) && sendBehindVisibleWindows(*w, window);
    Connection x;
    if (!x)
        return false;
    const std::vector<Window> list = x.stacking();
    Window last = window;
    for (int i = indexIn(list, window) - 1; i >= 0; --i) {
        XWindowAttributes attributes;
        const Window candidate = list[static_cast<size_t>(i)];
        if (x.exists(candidate, &attributes) && attributes.map_state == IsViewable && !isToolWindow(x, candidate))
            last = candidate;
    }
    if (!x.exists(last))
        return false;
    return placeBelow(x, window, last);
}

bool getWindowRect(WindowHandle window, WindowRect& rect)
{
    if (auto w = installed()) {
        platform::windows::Geometry geometry;
        if (!w->geometry(window, geometry))
            return false;
        if (geometry.minimized) { // where the system parks a minimised window
            rect = WindowRect{-32000, -32000, -31840, -31972};
            return true;
        }
        rect = WindowRect{geometry.window.left, geometry.window.top, geometry.window.right, geometry.window.bottom};
        return true;
    }
    Connection x;
    XWindowAttributes attributes;
    if (!x || !x.exists(window, &attributes))
        return false;
    int left = 0, top = 0;
    Window child = 0;
    if (!XTranslateCoordinates(x.get(), window, attributes.root, 0, 0, &left, &top, &child))
        return false;
    rect.left = left;
    rect.top = top;
    rect.right = left + attributes.width;
    rect.bottom = top + attributes.height;
    return true;
}

bool isTopmostWindow(WindowHandle window)
{
    if (auto w = installed())
        return w->exists(window) && w->styles(window).topmost;
    Connection x;
    return x && x.exists(window) && x.hasState(window, "_NET_WM_STATE_ABOVE");
}

bool isWindowVisible(WindowHandle window)
{
    if (auto w = installed())
        return w->exists(window) && w->styles(window).visible;
    Connection x;
    XWindowAttributes attributes;
    return x && x.exists(window, &attributes) && attributes.map_state == IsViewable;
}

bool bringWindowToForeground(WindowHandle window, bool restoreIfMinimized)
{
    if (auto w = installed())
        return w->activate(window, restoreIfMinimized);
    Connection x;
    XWindowAttributes attributes;
    if (!x || !x.exists(window, &attributes))
        return false;
    const bool viewable = attributes.map_state == IsViewable;
    const bool minimized = !viewable || x.hasState(window, "_NET_WM_STATE_HIDDEN");
    if (minimized && restoreIfMinimized) {
        XMapRaised(x.get(), window);
        x.settle();
        if (!viewable)
            return false; // it was hidden before: restored, not brought forward
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // source: pager, as a tool acting for the user
    XSendEvent(x.get(), attributes.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(x.get(), window);
    if (viewable)
        XSetInputFocus(x.get(), window, RevertToParent, CurrentTime);
    return x.settle();
}

bool raiseWindow(WindowHandle window, bool restoreIfMinimized)
{
    if (auto w = installed())
        return w->raise(window, restoreIfMinimized);
    Connection x;
    XWindowAttributes attributes;
    if (!x || !x.exists(window, &attributes))
        return false;
    const bool minimized = attributes.map_state != IsViewable || x.hasState(window, "_NET_WM_STATE_HIDDEN");
    // A mapped window asks the window manager for the top of the stack (a configure request); no
    // _NET_ACTIVE_WINDOW and no input focus, so the keyboard stays where it is.
    if (minimized && restoreIfMinimized)
        XMapRaised(x.get(), window);
    else
        XRaiseWindow(x.get(), window);
    return x.settle();
}

bool showAndMoveWindow(WindowHandle window, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    if (auto w = installed())
        return width > 0 && height > 0 && w->showAndMove(window, left, top, width, height);
    Connection x;
    if (!x || !x.exists(window) || width <= 0 || height <= 0)
        return false;
    XMapWindow(x.get(), window);
    XMoveResizeWindow(x.get(), window, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height));
    return x.settle();
}

} // namespace platform_utils
