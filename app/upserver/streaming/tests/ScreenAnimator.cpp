// Repaints bands of the whole screen of DISPLAY `hz` times a second until it is ended, for the share
// cost tests: `share_cost_animator <display> <hz> <width> <height>`. Writes one line "painted" to
// its standard output once the first picture is on the screen.
//
// A program of its own rather than a fork of the test: the test runs many threads (capture, encoder,
// Qt), and a forked child of such a process that calls Xlib or malloc can wait forever on a lock
// another thread held at the fork; the screen then never moves.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const int hz = std::atoi(argv[2]), width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (hz < 1 || width < 1 || height < 1)
        return 2;
    Display* dpy = XOpenDisplay(argv[1]);
    if (!dpy) {
        std::fprintf(stderr, "cannot open display %s\n", argv[1]);
        return 1;
    }
    const Window root = DefaultRootWindow(dpy);
    GC gc = XCreateGC(dpy, root, 0, nullptr);
    const auto period = std::chrono::microseconds(1000000 / hz);
    auto next = std::chrono::steady_clock::now();
    for (unsigned frame = 0;; ++frame) {
        for (int band = 0; band < 10; ++band) {
            XSetForeground(dpy, gc, (0x00F3A1u * (band + frame)) & 0xFFFFFFu);
            XFillRectangle(dpy, root, gc, (band * 128 + int(frame) * 4) % width, 0, 128, unsigned(height));
        }
        XSync(dpy, 0);
        if (frame == 0) {
            std::printf("painted\n");
            std::fflush(stdout);
        }
        next += period;
        std::this_thread::sleep_until(next);
    }
}
