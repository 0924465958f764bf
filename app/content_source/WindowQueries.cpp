/*
 * Answers questions about a window given as a 64-bit number: its title, class, owning process,
 * place and whether it is in front. The functions go through one shared window layer, made on
 * first use or put in place beforehand with setWindows, and a mutex guards the pointer to it. Each
 * query takes its own reference to the layer and keeps no result, so two calls in a row may see
 * different states of the same window. The rectangle functions also follow the configuration,
 * which decides how borders and screen edges are counted.
 */
#include "content_source/WindowQueries.h"

#include "content_source/ConfigWin.h"
#include "content_source/DisplayHelper.h"

#include <display/display.h>
#include <windows/windows.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace content_source {

using platform::windows::Geometry;
using platform::windows::WindowId;

namespace {
std::mutex g_windowsMutex;
std::shared_ptr<platform::windows::Windows> g_windows;

WindowId id(int64_t window)
{
    return static_cast<WindowId>(static_cast<uint64_t>(window));
}

// The first descendant owned by another process decides, even if its path turns out empty; later
// ones are not tried. Process id 0 means unknown and is passed over.
std::string processOfDescendant(platform::windows::Windows& w, int64_t window, uint32_t ownPid)
{
    for (WindowId child : w.descendants(id(window))) {
        const uint32_t pid = w.processId(child);
        if (pid != 0 && pid != ownPid)
            return w.processPath(pid);
    }
    return {};
}
} // namespace

// Passing null makes the next windowsLayer call create the platform's layer again. A query already
// running keeps the old layer alive through its own reference.
void setWindows(std::shared_ptr<platform::windows::Windows> windows)
{
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    g_windows = std::move(windows);
}

std::shared_ptr<platform::windows::Windows> windowsLayer()
{
    std::lock_guard<std::mutex> lock(g_windowsMutex);
    if (!g_windows)
        g_windows = platform::windows::make_windows();
    return g_windows;
}

// Zero and negative numbers are rejected before the layer is touched or created.
bool windowExists(int64_t window) { return window > 0 && windowsLayer()->exists(id(window)); }

std::string getWindowTitle(int64_t window)
{
    return windowsLayer()->title(id(window));
}

std::string getWindowClassName(int64_t window)
{
    return windowsLayer()->className(id(window));
}

// The window's own process comes first, and a descendant's process is used only when that path is
// empty. An unknown process gives an empty string.
std::string getProcessPath(int64_t window)
{
    auto w = windowsLayer();
    const uint32_t pid = w->processId(id(window));
    if (pid == 0)
        return {};
    const std::string own = w->processPath(pid);
    return own.empty() ? processOfDescendant(*w, window, pid) : own;
}

// The order is the reverse of getProcessPath. For a window of process 10 with a child of process
// 20, this returns the path of 20 and getProcessPath that of 10, provided both can be read.
std::string getHostedProcessPath(int64_t window)
{
    auto w = windowsLayer();
    const uint32_t pid = w->processId(id(window));
    if (pid == 0)
        return {};
    const std::string hosted = processOfDescendant(*w, window, pid);
    return hosted.empty() ? w->processPath(pid) : hosted;
}

std::string toLowerFileName(const std::string& path)
{
    // Both separators count, so "C:\Apps/Show.EXE" gives "show.exe". A path ending in a separator
    // gives an empty name.
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which bytes above 127 could be in a plain char.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool isRootOwnerWindow(int64_t window)
{
    return windowsLayer()->rootOwner(id(window)) == id(window);
}

namespace helper {

namespace {
// The screen holding a point, as inclusive corners; (0, 0, -1, -1) when none does.
void screenRectAt(int32_t x, int32_t y, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    left = top = 0;
    right = bottom = -1;
    for (const auto& [screenId, d] : getDesktopList()) {
        (void)screenId;
        // The right and bottom limits are exclusive, so a point on a shared edge belongs to one
        // screen: with screens at 0 and 1920, x = 1920 is on the second.
        if (x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height) {
            left = d.x;
            top = d.y;
            right = d.x + d.width - 1;
            bottom = d.y + d.height - 1;
            return;
        }
    }
}
} // namespace

bool getWindowRect(int64_t window, Rect& out)
{
    auto w = windowsLayer();
    Geometry g;
    if (!w->exists(id(window)) || !w->geometry(id(window), g))
        return false;
    const auto& W = g.window;
    const auto& C = g.client;
    const int32_t bx = g.borderX, by = g.borderY;
    auto* config = qobject_cast<ConfigWin*>(Config::instance());
    // Here the window rectangle is returned whole, with no border taken off, even for a maximized
    // window.
    if (config && config->isBeforeWindows8()) {
        out = {W.left, W.top, W.right - W.left, W.bottom - W.top};
        return true;
    }
    if (g.maximized) {
        int32_t sl, st, sr, sb;
        // The client's centre picks the screen, so a window reaching slightly onto a neighbouring
        // screen is still cut to the one holding its middle.
        const int32_t cx = (C.left + C.right) >> 1, cy = (C.top + C.bottom) >> 1;
        if (config) {
            const QRect s = config->screenRectAt(cx, cy);
            sl = s.left();
            st = s.top();
            sr = s.right();
            sb = s.bottom();
        } else {
            screenRectAt(cx, cy, sl, st, sr, sb); // the display layer's screens stand in
        }
        out.x = std::max(sl, C.left);
        out.y = std::max(st, C.top);
        // The screen edges are inclusive, hence the added 1: a client right of 1920 on a screen
        // ending at 1919 gives 1919 - 0 + 1 = 1920.
        out.width = std::min(C.right, sr) - out.x + 1;
        out.height = std::min(C.bottom, sb) - out.y + 1;
        return true;
    }
    if (!config || config->isCompositionEnabled()) {
        // The gap between window and client limits the border. A window from 0 to 816 with a
        // client right of 812 and bx = 8 gives b = 4, so x = 4 and the width is 808.
        const int32_t b = C.right > W.right ? bx : std::min(bx, W.right - C.right);
        const int32_t c = C.bottom > W.bottom ? by : std::min(by, W.bottom - C.bottom);
        out = {W.left + b, W.top, W.right - 2 * b - W.left, W.bottom - c - W.top};
        return true;
    }
    out.x = W.left + bx;
    out.y = W.top + by;
    // Each axis is settled separately: a client starting inside the border supplies the edges
    // itself, otherwise the border comes off both sides.
    if (W.left <= C.left && C.left < W.left + bx) {
        out.x = std::max(W.left, C.left);
        out.width = std::min(C.right, W.right) - out.x;
    } else {
        out.width = W.right - 2 * bx - W.left;
    }
    if (W.top <= C.top && C.top < W.top + by) {
        out.y = std::max(W.top, C.top);
        out.height = std::min(C.bottom, W.bottom) - out.y;
    } else {
        out.height = W.bottom - 2 * by - W.top;
    }
    return true;
}

bool getWindowClientRect(int64_t window, Rect& out)
{
    auto w = windowsLayer();
    Geometry g;
    if (!w->exists(id(window)) || !w->geometry(id(window), g))
        return false;
    // The rectangle is worked out from the window and its borders, not from the client box. A
    // window from (100, 100) to (900, 700) with borders of 8 gives {108, 108, 784, 584}.
    out = {g.window.left + g.borderX, g.window.top + g.borderY, g.window.right - 2 * g.borderX - g.window.left,
           g.window.bottom - 2 * g.borderY - g.window.top};
    return true;
}

bool isForegroundWindow(int64_t window)
{
    auto w = windowsLayer();
    const WindowId fg = w->foreground();
    // A window also counts as in front when its parent is. The test for 0 comes first so that
    // having no front window cannot match a window or parent of 0.
    return fg != 0 && (fg == id(window) || fg == w->parent(id(window)));
}

} // namespace helper
} // namespace content_source
