/*
 * Sets up a virtual X screen split into two monitors, paints a known picture on its root window,
 * grabs pixels from it and drives a helper program that opens windows there. SplitDesktop has to
 * come first, because it exports the display that programs started later inherit. Its constructor
 * stops at the first failure and leaves the reason in m_error. WindowPeer talks to its helper over
 * pipes: it reads the window list at start and writes commands afterwards.
 */
#include "testsupport/SplitDesktop.h"

#include "testsupport/EventLoop.h"
#include "testsupport/Openbox.h"
#include "testsupport/Process.h"

#include <QProcess>
#include <QStringList>

#include <X11/Xlib.h>

#include <sstream>

namespace testsupport {
namespace {

bool xrandr(const std::vector<std::string>& arguments, std::string& error)
{
    const auto r = runProcess("/usr/bin/xrandr", arguments, "", 10000);
    if (r.exitCode != 0)
        error = "xrandr: " + r.error;
    return r.exitCode == 0;
}

} // namespace

SplitDesktop::SplitDesktop(bool windowManager)
    : m_xvfb("2560x1080x24")
{
    if (!m_xvfb.isRunning()) {
        m_error = "Xvfb did not start";
        return;
    }
    m_xvfb.exportDisplay();
    m_connection = XOpenDisplay(m_xvfb.display().c_str());
    if (!m_connection) {
        m_error = "no connection to " + m_xvfb.display();
        return;
    }
    // The two monitors fill the 2560 pixel width: left covers x 0 to 1919 at full height, right
    // starts at 1920 and is 640 wide but 480 high, so the area below it belongs to no monitor. The
    // asterisk makes left the primary one.
    if (!xrandr({"--setmonitor", "*left", "1920/508x1080/286+0+0", "screen"}, m_error)
        || !xrandr({"--setmonitor", "right", "640/169x480/127+1920+0", "none"}, m_error))
        return;
    paintRoot();
    if (!windowManager)
        return;
    m_windowManager = std::make_unique<Openbox>(m_connection);
    m_error = m_windowManager->error();
}

SplitDesktop::~SplitDesktop()
{
    // The window manager was given this connection, so it goes before the connection is closed.
    m_windowManager.reset();
    if (m_connection)
        XCloseDisplay(m_connection);
}

// Another shift gives other colours in the same places. Stripe 1 is 0x060606 ^ 0x3F1F7F = 0x391979
// at shift 0, and 0x0C0C0C ^ 0x3F1F7F = 0x331373 at shift 1.
void SplitDesktop::paintRoot(int shift)
{
    Display* dpy = m_connection;
    const Window root = DefaultRootWindow(dpy);
    GC gc = XCreateGC(dpy, root, 0, nullptr);
    for (int i = 0; i < 40; ++i) {
        XSetForeground(dpy, gc, (0x010101u * ((i + shift) * 6 % 256)) ^ (0x3F1F7Fu * i));
        XFillRectangle(dpy, root, gc, i * 64, 0, 64, 1080);
    }
    for (int i = 0; i < 30; ++i) {
        XSetForeground(dpy, gc, 0xFF8000u ^ (0x102030u * (i + shift)));
        XFillRectangle(dpy, root, gc, 100 + i * 80, 40 + i * 33, 50, 70);
    }
    XFreeGC(dpy, gc);
    // Waits until the server has drawn everything, so that a grab over another connection finds
    // the finished picture.
    XSync(dpy, False);
}

// Returns one frame of raw pixels, 4 bytes each, without row padding: 64x2 unfiltered gives 512
// bytes. A filter that scales changes that size.
std::string SplitDesktop::x11grab(int x, int y, int width, int height, const std::string& filter) const
{
    std::vector<std::string> arguments = {"-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0", "-video_size",
                                          std::to_string(width) + "x" + std::to_string(height), "-i",
                                          display() + "+" + std::to_string(x) + "," + std::to_string(y)};
    if (!filter.empty()) {
        arguments.insert(arguments.end(), {"-vf", filter, "-sws_flags", "bilinear"});
    }
    arguments.insert(arguments.end(), {"-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "bgr0", "-"});
    return runProcess("/usr/bin/ffmpeg", arguments, "", 30000).output;
}

WindowPeer::WindowPeer(const std::vector<std::string>& arguments, bool managed)
    : m_process(std::make_unique<QProcess>())
{
    QStringList list;
    for (const auto& a : arguments)
        list << QString::fromStdString(a);
    m_process->start(QString::fromStdString(binaryDir() + "/app/content_source/content_source_window_peer"), list);
    std::string text;
    m_ok = spinUntil(
        [&] {
            // Output can arrive in pieces, so it is collected until the whole ready line is there.
            m_process->waitForReadyRead(50);
            text += m_process->readAll().toStdString();
            return text.find("ready\n") != std::string::npos;
        },
        10000);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("window ", 0) != 0)
            continue;
        // A title may contain spaces, so the id is what follows the last one: "window My title 42"
        // gives "My title" and 42.
        const size_t last = line.rfind(' ');
        m_windows.emplace_back(line.substr(7, last - 7), std::stoul(line.substr(last + 1)));
    }
    for (const auto& [title, id] : m_windows) {
        (void)title;
        const std::string window = std::to_string(id);
        // A managed window also needs the Normal state, which a window manager sets. After one
        // failure, m_ok skips the waits for the remaining windows.
        m_ok = m_ok && spinUntil(
                           [&] {
                               if (runProcess("/usr/bin/xwininfo", {"-id", window}, "", 5000).output.find("IsViewable")
                                   == std::string::npos)
                                   return false;
                               return !managed
                                   || runProcess("/usr/bin/xprop", {"-id", window, "WM_STATE"}, "", 5000)
                                              .output.find("Normal")
                                          != std::string::npos;
                           },
                           10000);
    }
}

WindowPeer::~WindowPeer()
{
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

// Returns 0, which is no valid window id, for an unknown title; of equal titles the first listed
// wins.
unsigned long WindowPeer::window(const std::string& title) const
{
    for (const auto& [name, id] : m_windows)
        if (name == title)
            return id;
    return 0;
}

// Returns once the line is written to the pipe, which does not mean that the peer has acted on it.
void WindowPeer::command(const std::string& line)
{
    m_process->write((line + "\n").c_str());
    m_process->waitForBytesWritten(3000);
}

} // namespace testsupport
