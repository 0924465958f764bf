#pragma once

// The screen of the share bench's Wayland rows, inside the test desktop of
// tests/support/wayland/rig.sh (sway headless with XWayland, PipeWire, the portals) or of
// tests/support/gnome/rig.sh (gnome-shell headless, its own portal back end): the desktop's
// output covered by one X window of its size on XWayland (XWayland shows no root window), which the
// animator child repaints like the X11 rows' screen; the window stays, still, once the animator
// stops. Also reads what the desktop's own processes spend (sway, XWayland, PipeWire, WirePlumber,
// the portals, the bus): the part of a Wayland share that the client does not pay itself.
#include <benchsupport/ProcessCpu.h>
#include <benchsupport/ScreenAnimator.h>

#include <X11/Xlib.h>
#undef Success

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

class RigScreen {
public:
    RigScreen(int width, int height, int hz) : m_width(width), m_height(height)
    {
        const char* display = std::getenv("DISPLAY");
        m_display = display ? display : "";
        m_keep = XOpenDisplay(m_display.c_str());
        if (!m_keep)
            return;
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True; // no window manager's frame or placement
        attributes.background_pixel = 0x202020;
        m_window = XCreateWindow(m_keep, DefaultRootWindow(m_keep), 0, 0, unsigned(width), unsigned(height), 0,
                                 CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                 &attributes);
        XMapRaised(m_keep, m_window);
        XSync(m_keep, False);
        m_animator.emplace(m_display, width, height, hz, 0, m_window);
        // The desktop's processes: everything under the bus session the rig started, found from the
        // portal it names (its parent is the rig's desktop script, whose parent runs the bus); the
        // GNOME rig names none, and runs this bench from that same script.
        if (const char* work = std::getenv("RIG_WORK")) {
            long portal = 0;
            std::ifstream(std::string(work) + "/portal-wlr.pid") >> portal;
            m_desktopRoot = benchsupport::parentOf(benchsupport::parentOf(portal > 0 ? portal : long(getpid())));
        }
    }
    ~RigScreen()
    {
        stopAnimator();
        if (m_keep)
            XCloseDisplay(m_keep);
    }
    RigScreen(const RigScreen&) = delete;
    RigScreen& operator=(const RigScreen&) = delete;

    bool isRunning() const { return m_keep && m_desktopRoot > 0; }
    std::string display() const { return m_display; }
    unsigned long drawable() const { return m_window; }
    void stopAnimator()
    {
        if (m_animator)
            m_animator->stop();
    }
    // Shows what the window covers (a dialog of the desktop), or covers it again.
    void uncover(bool uncovered)
    {
        if (!m_keep)
            return;
        if (uncovered)
            XUnmapWindow(m_keep, m_window);
        else
            XMapRaised(m_keep, m_window);
        XSync(m_keep, False);
    }
    // The window moves its pattern again, `hz` times a second.
    void animate(int hz)
    {
        m_animator.reset();
        m_animator.emplace(m_display, m_width, m_height, hz, 0, m_window);
    }
    // CPU seconds of the desktop's processes so far, without this bench and its children.
    double desktopCpu() const { return benchsupport::processTreeCpu(m_desktopRoot, getpid()); }

private:
    int m_width, m_height;
    std::string m_display;
    Display* m_keep = nullptr;
    Window m_window = 0;
    std::optional<benchsupport::Animator> m_animator;
    long m_desktopRoot = 0;
};
