#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The top-level windows of the desktop as the capture code asks about them. On X11: window ids are
// XIDs of the client windows; the stacking order is _NET_CLIENT_LIST_STACKING reversed (front to
// back); visible = WM_STATE Normal or Iconic; a tool window has a _NET_WM_WINDOW_TYPE other than
// NORMAL or DIALOG; the owner is WM_TRANSIENT_FOR; the process is _NET_WM_PID; the invisible borders
// are _NET_FRAME_EXTENTS. The fake adds what only Windows has (UWP frames, child windows).
namespace platform::windows {

using WindowId = uint64_t;

// Inclusive-exclusive corners (right and bottom lie outside), as the system reports rectangles.
struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Geometry {
    Box window;          // the window with its frame (borders included); X11: the client window, the
                         // decorations being the window manager's
    Box frame;           // what a snapshot shows (X11: the frame window); empty: the same as `window`
    Box client;          // the client area
    int32_t borderX = 0; // width of the frame's side borders
    int32_t borderY = 0; // height of the frame's bottom border
    bool maximized = false;
    bool minimized = false;
};

struct Styles {
    bool visible = false;
    bool toolWindow = false;
    bool child = false;  // a child window (never shareable by itself)
    bool popup = false;  // an owned pop-up (a dialog)
    bool topmost = false; // kept above the other windows (X11: _NET_WM_STATE_ABOVE)
};

// News from the window system that one window's picture changed, so that a capture need not grab
// and compare to find out. X11: XDamage (with the window's configure and map events) on its own
// connection.
class ChangeWatch {
public:
    enum class Wait { Changed, Unchanged, Woken };
    virtual ~ChangeWatch() = default;
    // Waits up to timeoutMs for a change since the last Changed (or since the watch was made).
    // Woken when wake() was called since the last wait. One thread waits at a time.
    virtual Wait waitForChange(int timeoutMs) = 0;
    // Ends the current or the next wait at once; any thread, takes no lock.
    virtual void wake() = 0;
    // The thread that waits is being stopped: ends the current and the next wait as wake() does, and
    // gives up for good what that thread waits for through the watched source (a screen cast's start:
    // the desktop's dialog closes). Any thread; it may take locks of the watched source.
    virtual void stopWaits() { wake(); }
};

// Each call asks the system anew; objects may be used from any thread.
class Windows {
public:
    virtual ~Windows() = default;
    // Visible top-level windows front to back, each followed by its visible descendants.
    virtual std::vector<WindowId> enumerate() = 0;
    // Visible descendants of one window, in enumeration order.
    virtual std::vector<WindowId> descendants(WindowId window) = 0;
    virtual bool exists(WindowId window) = 0;
    virtual std::string title(WindowId window) = 0;
    virtual std::string className(WindowId window) = 0;
    // 0 when unknown.
    virtual uint32_t processId(WindowId window) = 0;
    // The executable of a process; "" when it cannot be read.
    virtual std::string processPath(uint32_t pid) = 0;
    virtual Styles styles(WindowId window) = 0;
    // The owner (0 for none) and the root owner (the window itself when it has no owner).
    virtual WindowId owner(WindowId window) = 0;
    virtual WindowId rootOwner(WindowId window) = 0;
    virtual WindowId parent(WindowId window) = 0;
    virtual bool geometry(WindowId window, Geometry& out) = 0;
    virtual WindowId foreground() = 0;
    // The topmost window shown at a desktop point and its rectangle on the screen; 0 over the bare
    // desktop. X11: the root's child under the point (the frame window when a window manager runs),
    // override-redirect windows included, as they show on the screen.
    virtual WindowId windowAt(int32_t x, int32_t y, Box* rect) = 0;
    // The window as it shows on the screen, the size of its window rectangle; null on failure.
    virtual QImage snapshot(WindowId window) = 0;
    // The application icon of a window (X11: its largest _NET_WM_ICON); null when none.
    virtual QImage icon(WindowId window) = 0;
    // The window's own DPI; 0 when it follows the screen it is on (X11 windows are DPI-aware).
    virtual uint32_t dpi(WindowId) { return 0; }
    // False for a process that does not scale for DPI itself (only the fake has such).
    virtual bool dpiAware(WindowId) { return true; }
    // Resolves an indirect resource string ("@{...}"); false where the system has none.
    virtual bool resolveIndirectString(const std::string& text, std::string& out) = 0;

    // What the window capture engine asks (GetWindowInfo and GetWindowPlacement on Windows). `window`
    // is the whole window with its frame, `client` its client area, the borders the frame's side and
    // bottom widths. X11: the frame window of the window manager, the client window and
    // _NET_FRAME_EXTENTS (left, bottom); states from _NET_WM_STATE and WM_STATE.
    virtual bool windowInfo(WindowId window, Geometry& out) { return geometry(window, out); }
    // Copies the part `area` (window coordinates, relative to the top-left of `window` of windowInfo)
    // as it shows on the screen, windows in front included, into `dst`: rows of `stride` bytes, 32-bit
    // B, G, R, x, at most `dstWidth` x `dstHeight` pixels (the rest is cut). X11: GetImage of the
    // frame window (MIT-SHM's where the server offers it).
    virtual bool grabWindow(WindowId, const Box& /*area*/, uint8_t* /*dst*/, int32_t /*dstWidth*/,
                            int32_t /*dstHeight*/, int32_t /*stride*/)
    {
        return false;
    }
    // Draws the whole window (its windowInfo `window` rectangle) as the window itself shows it, also
    // where other windows cover it, into `dst` as grabWindow does. X11: the Composite extension's
    // off-screen picture of the frame window, which stays redirected until releaseWindow.
    virtual bool printWindow(WindowId, uint8_t* /*dst*/, int32_t /*dstWidth*/, int32_t /*dstHeight*/,
                             int32_t /*stride*/)
    {
        return false;
    }
    // printWindow shows covered parts too (X11: the Composite extension is there).
    virtual bool canPrintFullContent() { return false; }
    // Lets go of what printWindow keeps for the window (X11: the redirection of its frame).
    virtual void releaseWindow(WindowId) {}
    // Tells of changes of grabWindow's picture (`shown`: what shows where the window is, windows in
    // front included) or of printWindow's (the window's own drawing); any move, resize, map or unmap
    // counts as a change. Null where the system tells nothing (a capture then grabs every round).
    virtual std::unique_ptr<ChangeWatch> watchChanges(WindowId, bool /*shown*/) { return nullptr; }

    // The questions and operations of the Win32-shaped window helpers (platform_utils'
    // WindowsHelpers.h, system_event::WindowInfo). Only a window system installed in their place
    // (installWindowSystem) is asked; on the X11 display they answer by themselves.
    // Every window below the desktop, shown or not: top-level windows front to back, each followed
    // by its descendants.
    virtual std::vector<WindowId> allWindows() { return enumerate(); }
    // The window just below in the z-order among its siblings (0: none).
    virtual WindowId nextWindow(WindowId) { return 0; }
    // The child window at the top of the window's children (0: none).
    virtual WindowId firstChild(WindowId) { return 0; }
    // Shows the window normally (not minimised) and gives it this rectangle, keeping its z-order.
    virtual bool showAndMove(WindowId, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/)
    {
        return false;
    }
    // Places the window just below `sibling` in the z-order.
    virtual bool placeBelow(WindowId, WindowId /*sibling*/) { return false; }
    // Brings the window to the foreground, restoring it first when it is minimised and asked to.
    virtual bool activate(WindowId, bool /*restoreIfMinimized*/) { return false; }
    // Puts the window in front of the others, restoring it first when it is minimised and asked
    // to, and leaves the foreground (the keyboard) where it is.
    virtual bool raise(WindowId, bool /*restoreIfMinimized*/) { return false; }
};

// News of changes of what the screen shows within `area` (desktop coordinates): X11: XDamage on the
// root window, and any change of the root's size. Null without a display or the extensions.
std::unique_ptr<ChangeWatch> watch_screen_changes(const Box& area);

// The X11 windows of $DISPLAY; lists nothing without a display. Pictures are read through MIT-SHM
// where the server offers it.
std::unique_ptr<Windows> make_windows();
// The same with every picture read over the connection itself (the road of a server without MIT-SHM).
std::unique_ptr<Windows> make_windows_without_shm();

} // namespace platform::windows
