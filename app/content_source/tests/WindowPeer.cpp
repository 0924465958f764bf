// Test peer: a separate process that shows windows on $DISPLAY and stays until its standard input
// closes. Without arguments: a normal window, a transient dialog, a utility window and an unmapped
// one. With arguments, the windows they name:
//   pattern <title> <x> <y> <w> <h>        an undecorated window showing a colourful pattern
//   plain <title> <x> <y> <w> <h> <rrggbb> a normal window of one colour with an application icon
//   animate <hz>                           the pattern windows move their pattern hz times a second
//   stamp                                  each pattern carries the monotonic time of its painting:
//                                          64 blocks of 16 x 16 pixels from the top-left corner, white
//                                          for a 1 bit, black for 0, most significant bit first
// It prints "window <title> <xid>" for each window, then "ready". Commands on standard input:
// "close <xid>" destroys that window; "title <xid> <text>" gives it a new title; "colour <xid>
// <rrggbb>" paints it in that colour, printing "painted <xid> <rrggbb>" once the server has it; "elude <xid>"
// withdraws it now and again each time anyone maps it (as an application that keeps its window
// hidden does), printing "eluded <xid>" for each map it undid; "shy <xid>" leaves it shown until
// someone brings it to the front (the window manager's answer to a raise), then eludes as "elude"
// does, printing "eluded <xid>" for that first hiding too.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

Display* dpy;

struct PatternWindow {
    Window window;
    int width, height;
    XImage* image;
};
std::vector<PatternWindow> patterns;
std::vector<Window> eluding;
std::vector<Window> shy;
bool stamp = false;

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

// A 32 x 32 icon: a frame of the window's colour around a white square.
void setIcon(Window win, unsigned long colour)
{
    std::vector<unsigned long> icon = {32, 32};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.push_back((x < 6 || y < 6 || x >= 26 || y >= 26) ? (0xFF000000ul | colour) : 0xFFFFFFFFul);
    XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

void undecorate(Window win)
{
    const long hints[5] = {2, 0, 0, 0, 0}; // flags: decorations; decorations: none
    const Atom motif = XInternAtom(dpy, "_MOTIF_WM_HINTS", False);
    XChangeProperty(dpy, win, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
}

// Bands, gradients and blocks: a spread of brightness that no two gray levels dominate.
// Written straight into a 32-bit image's rows where it has them (XPutPixel for each of a 1280x720
// window's pixels took longer than a frame of 30 Hz on a busy machine).
void drawPattern(PatternWindow& p, int phase)
{
    const bool direct = p.image->bits_per_pixel == 32 && p.image->byte_order == LSBFirst;
    for (int y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(p.image->data + static_cast<size_t>(y) * p.image->bytes_per_line);
        for (int x = 0; x < p.width; ++x) {
            const int band = ((x + phase * 8) / 48) % 7;
            const unsigned r = (x * 255 / p.width + band * 30) & 255;
            const unsigned g = (y * 255 / p.height + phase * 5) & 255;
            const unsigned b = (((x / 40 + y / 40) & 1) ? 200 : 40) ^ (band * 16);
            if (direct)
                row[x] = (r << 16) | (g << 8) | b;
            else
                XPutPixel(p.image, x, y, (r << 16) | (g << 8) | b);
        }
    }
    if (stamp) {
        const uint64_t now = static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
        for (int bit = 0; bit < 64 && (bit + 1) * 16 <= p.width; ++bit) {
            const unsigned long colour = (now >> (63 - bit)) & 1 ? 0xFFFFFF : 0x000000;
            for (int y = 0; y < 16 && y < p.height; ++y)
                for (int x = bit * 16; x < bit * 16 + 16; ++x)
                    XPutPixel(p.image, x, y, colour);
        }
    }
    XPutImage(dpy, p.window, DefaultGC(dpy, DefaultScreen(dpy)), p.image, 0, 0, 0, 0, p.width, p.height);
}

void announce(const std::string& title, Window win)
{
    std::printf("window %s %lu\n", title.c_str(), static_cast<unsigned long>(win));
}

} // namespace

int main(int argc, char** argv)
{
    dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return 1;
    int hz = 0;
    if (argc == 1) {
        const Window normal = make("Normal Window", "_NET_WM_WINDOW_TYPE_NORMAL", 100, 120, 400, 300, 0, true, 0x3366CC);
        make("Dialog Window", "_NET_WM_WINDOW_TYPE_DIALOG", 300, 200, 240, 160, normal, true, 0xCC6633);
        make("Utility Window", "_NET_WM_WINDOW_TYPE_UTILITY", 700, 100, 200, 200, 0, true, 0x33CC66);
        make("Hidden Window", "_NET_WM_WINDOW_TYPE_NORMAL", 50, 600, 200, 100, 0, false, 0x999999);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string kind = argv[i];
        if (kind == "stamp") {
            stamp = true;
        } else if (kind == "animate" && i + 1 < argc) {
            hz = std::atoi(argv[++i]);
        } else if ((kind == "pattern" || kind == "plain") && i + 5 < argc) {
            const std::string title = argv[i + 1];
            const int x = std::atoi(argv[i + 2]), y = std::atoi(argv[i + 3]);
            const int w = std::atoi(argv[i + 4]), h = std::atoi(argv[i + 5]);
            i += 5;
            if (kind == "pattern") {
                const Window win = make(title.c_str(), "_NET_WM_WINDOW_TYPE_NORMAL", x, y, w, h, 0, false, 0);
                undecorate(win);
                XSelectInput(dpy, win, ExposureMask);
                XMapWindow(dpy, win);
                const int screen = DefaultScreen(dpy);
                XImage* image = XCreateImage(dpy, DefaultVisual(dpy, screen), DefaultDepth(dpy, screen), ZPixmap, 0,
                                             static_cast<char*>(std::malloc(size_t(w) * h * 4)), w, h, 32, 0);
                patterns.push_back({win, w, h, image});
                announce(title, win);
            } else if (i + 1 < argc) {
                const unsigned long colour = std::strtoul(argv[++i], nullptr, 16);
                const Window win = make(title.c_str(), "_NET_WM_WINDOW_TYPE_NORMAL", x, y, w, h, 0, false, colour);
                setIcon(win, colour);
                XMapWindow(dpy, win);
                announce(title, win);
            }
        }
    }
    XSync(dpy, False);
    for (auto& p : patterns)
        drawPattern(p, 0);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    int phase = 0;
    std::string input;
    for (;;) {
        while (XPending(dpy)) {
            XEvent event;
            XNextEvent(dpy, &event);
            if (event.type == Expose && event.xexpose.count == 0)
                for (auto& p : patterns)
                    if (p.window == event.xexpose.window)
                        drawPattern(p, phase);
            // A raise of a mapped window the window manager answers with a configure event of its
            // own (sent, as it moves nothing): the shy window hides from then on.
            if (event.type == ConfigureNotify && event.xconfigure.send_event) {
                const Window win = event.xconfigure.window;
                for (size_t k = 0; k < shy.size(); ++k)
                    if (shy[k] == win) {
                        shy.erase(shy.begin() + static_cast<long>(k));
                        eluding.push_back(win);
                        XWithdrawWindow(dpy, win, DefaultScreen(dpy));
                        XSync(dpy, False);
                        std::printf("eluded %lu\n", static_cast<unsigned long>(win));
                        std::fflush(stdout);
                        break;
                    }
            }
            if (event.type == MapNotify) {
                const Window win = event.xmap.window;
                for (Window e : eluding)
                    if (e == win) {
                        XWithdrawWindow(dpy, win, DefaultScreen(dpy));
                        XSync(dpy, False);
                        std::printf("eluded %lu\n", static_cast<unsigned long>(win));
                        std::fflush(stdout);
                    }
            }
        }
        if (hz > 0) {
            const auto elapsed = std::chrono::steady_clock::now() - start;
            const int due = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * hz / 1000);
            if (due != phase) {
                phase = due;
                for (auto& p : patterns)
                    drawPattern(p, phase);
            }
        }
        XFlush(dpy);
        // Animating, the wait ends at the next phase's start: a fixed wait made the paintings late
        // by anything up to its length, so that two came closer than a frame now and again.
        int waitMs = 1000;
        if (hz > 0) {
            const auto next = start + std::chrono::microseconds(int64_t(phase + 1) * 1000000 / hz);
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(next - std::chrono::steady_clock::now());
            waitMs = left.count() > 0 ? int((left.count() + 999) / 1000) : 0;
        }
        pollfd fds[2] = {{0, POLLIN, 0}, {ConnectionNumber(dpy), POLLIN, 0}};
        poll(fds, 2, waitMs);
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[256];
            const ssize_t n = read(0, buffer, sizeof buffer);
            if (n <= 0)
                break;
            input.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = input.find('\n')) != std::string::npos) {
                const std::string line = input.substr(0, end);
                input.erase(0, end + 1);
                if (line.rfind("close ", 0) == 0) {
                    const Window win = std::strtoul(line.c_str() + 6, nullptr, 10);
                    XDestroyWindow(dpy, win);
                    for (size_t k = 0; k < patterns.size(); ++k)
                        if (patterns[k].window == win)
                            patterns.erase(patterns.begin() + static_cast<long>(k));
                    XSync(dpy, False);
                } else if (line.rfind("elude ", 0) == 0) {
                    const Window win = std::strtoul(line.c_str() + 6, nullptr, 10);
                    eluding.push_back(win);
                    // Its own map changes reach the peer from now on (the window manager maps it
                    // inside its frame, so the peer hears of every map, whoever asked for it).
                    XWindowAttributes attributes;
                    XGetWindowAttributes(dpy, win, &attributes);
                    XSelectInput(dpy, win, attributes.your_event_mask | StructureNotifyMask);
                    XWithdrawWindow(dpy, win, DefaultScreen(dpy));
                    XSync(dpy, False);
                } else if (line.rfind("shy ", 0) == 0) {
                    const Window win = std::strtoul(line.c_str() + 4, nullptr, 10);
                    shy.push_back(win);
                    XWindowAttributes attributes;
                    XGetWindowAttributes(dpy, win, &attributes);
                    XSelectInput(dpy, win, attributes.your_event_mask | StructureNotifyMask);
                    XSync(dpy, False);
                } else if (line.rfind("colour ", 0) == 0) {
                    char* rest = nullptr;
                    const Window win = std::strtoul(line.c_str() + 7, &rest, 10);
                    const unsigned long colour = std::strtoul(rest ? rest : "0", nullptr, 16);
                    XSetWindowBackground(dpy, win, colour);
                    XClearWindow(dpy, win);
                    XSync(dpy, False);
                    std::printf("painted %lu %06lx\n", static_cast<unsigned long>(win), colour);
                    std::fflush(stdout);
                } else if (line.rfind("title ", 0) == 0) {
                    char* rest = nullptr;
                    const Window win = std::strtoul(line.c_str() + 6, &rest, 10);
                    const char* title = rest && *rest == ' ' ? rest + 1 : "";
                    XStoreName(dpy, win, title);
                    XChangeProperty(dpy, win, XInternAtom(dpy, "_NET_WM_NAME", False),
                                    XInternAtom(dpy, "UTF8_STRING", False), 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
                    XSync(dpy, False);
                }
            }
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
