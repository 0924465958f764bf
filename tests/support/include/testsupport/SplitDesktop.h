#pragma once

#include "testsupport/Xvfb.h"

#include <memory>
#include <string>
#include <vector>

class QProcess;
typedef struct _XDisplay Display;

namespace testsupport {

class Openbox;

// The private X desktop of the capture tests: Xvfb 2560x1080 split into the RandR monitors "left"
// (1920x1080 at 0,0, primary) and "right" (640x480 at 1920,0), the root painted with coloured bands
// and blocks, and optionally openbox managing it. DISPLAY is exported for the process and its
// children. Everything ends with the object.
class SplitDesktop {
public:
    explicit SplitDesktop(bool windowManager);
    ~SplitDesktop();
    SplitDesktop(const SplitDesktop&) = delete;
    SplitDesktop& operator=(const SplitDesktop&) = delete;

    // False (with a reason) when something did not start.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::string display() const { return m_xvfb.display(); }
    // A connection that stays open (Xvfb resets when its last client leaves).
    Display* connection() const { return m_connection; }
    // Repaints the root window's pattern; `shift` moves the colours.
    void paintRoot(int shift = 0);

    // Raw BGR0 pixels of a rectangle as ffmpeg's x11grab takes them, optionally through a -vf chain
    // with bilinear scaling; "" when ffmpeg fails.
    std::string x11grab(int x, int y, int width, int height, const std::string& filter = std::string()) const;

private:
    Xvfb m_xvfb;
    Display* m_connection = nullptr;
    std::unique_ptr<Openbox> m_windowManager;
    std::string m_error;
};

// A window peer process (content_source_window_peer) started with `arguments`; its lines
// "window <title> <xid>" are collected once it said "ready", and ok() holds once every window shows
// (and, with `managed`, once the window manager has taken it on). Ends with the object.
class WindowPeer {
public:
    explicit WindowPeer(const std::vector<std::string>& arguments, bool managed = true);
    ~WindowPeer();
    bool ok() const { return m_ok; }
    // The XID of the window with that title; 0 when there is none.
    unsigned long window(const std::string& title) const;
    // Sends one command line ("close <xid>", "hide <xid>").
    void command(const std::string& line);

private:
    std::unique_ptr<QProcess> m_process;
    std::vector<std::pair<std::string, unsigned long>> m_windows;
    bool m_ok = false;
};

} // namespace testsupport
