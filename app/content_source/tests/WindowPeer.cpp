// Test peer: a separate process that shows a normal window, a transient dialog, a utility window and
// an unmapped one on $DISPLAY, prints "ready" and stays until its standard input closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

Display* dpy;

Window make(const char* title, const char* type, int x, int y, int w, int h, Window transientFor, bool map,
            unsigned long colour)
{
    Window win = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), x, y, w, h, 0, 0, colour);
    XStoreName(dpy, win, title);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    XClassHint hint{const_cast<char*>("peer"), const_cast<char*>("WindowPeer")};
    XSetClassHint(dpy, win, &hint);
    const long pid = getpid();
    XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    const Atom typeAtom = XInternAtom(dpy, type, False);
    XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&typeAtom), 1);
    if (transientFor)
        XSetTransientForHint(dpy, win, transientFor);
    XSizeHints size{};
    size.flags = USPosition | USSize;
    size.x = x;
    size.y = y;
    size.width = w;
    size.height = h;
    XSetWMNormalHints(dpy, win, &size);
    if (map)
        XMapWindow(dpy, win);
    return win;
}

} // namespace

int main()
{
    dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return 1;
    const Window normal = make("Normal Window", "_NET_WM_WINDOW_TYPE_NORMAL", 100, 120, 400, 300, 0, true, 0x3366CC);
    make("Dialog Window", "_NET_WM_WINDOW_TYPE_DIALOG", 300, 200, 240, 160, normal, true, 0xCC6633);
    make("Utility Window", "_NET_WM_WINDOW_TYPE_UTILITY", 700, 100, 200, 200, 0, true, 0x33CC66);
    make("Hidden Window", "_NET_WM_WINDOW_TYPE_NORMAL", 50, 600, 200, 100, 0, false, 0x999999);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
    XCloseDisplay(dpy);
    return 0;
}
