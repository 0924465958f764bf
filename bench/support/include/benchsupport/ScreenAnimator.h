#pragma once

// A child process that keeps a whole X screen changing: shifted colour bands repainted `hz` times a
// second until it is killed (or the bench dies).
#include <X11/Xlib.h>
#undef Success

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace benchsupport {

// Returns the child's pid; the caller kills (SIGTERM) and reaps it. `left`: where the painted part of
// the screen starts (a monitor right of another). `target`: the window painted (0: the root window; a
// desktop that shows no root, as XWayland, shows a window of the screen's size).
inline pid_t startAnimator(const std::string& display, int width, int height, int hz, int left = 0,
                           unsigned long target = 0)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives the bench
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        _exit(1);
    const Window root = target ? Window(target) : DefaultRootWindow(dpy);
    GC gc = XCreateGC(dpy, root, 0, nullptr);
    const auto period = std::chrono::microseconds((1000000 + hz / 2) / hz);
    auto next = std::chrono::steady_clock::now();
    for (unsigned frame = 0;; ++frame) {
        for (int band = 0; band < 30; ++band) {
            XSetForeground(dpy, gc, (0x00F3A1u * (band + frame)) & 0xFFFFFFu);
            XFillRectangle(dpy, root, gc, left + ((band * 64 + frame * 4) % width), 0, 64, height);
        }
        XSync(dpy, False);
        next += period;
        std::this_thread::sleep_until(next);
    }
}

// An animator child owned by an object: started with it (the arguments of startAnimator), killed
// and reaped by stop() or at the end.
class Animator {
public:
    Animator(const std::string& display, int width, int height, int hz, int left = 0, unsigned long target = 0)
        : m_pid(startAnimator(display, width, height, hz, left, target))
    {
    }
    ~Animator() { stop(); }
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // From here on the screen stands still.
    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid;
};

} // namespace benchsupport
