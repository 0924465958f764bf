/*
 * Answers window queries and commands from an in-memory desktop instead of from the operating
 * system. The shared state holds the window list, front to back, along with the processes, the
 * foreground id and some counters, all guarded by one mutex. Queries take that mutex, look the
 * window up by id and hand back copies made under the lock. The state's own operations lock for
 * themselves, so commands call them without holding the mutex, which is not recursive.
 */
#include "windows/FakeWindows.h"

#include <algorithm>
#include <cstring>

namespace platform::windows {

// The state is shared, so changes made to it elsewhere show up in the next query. It must not be
// null, as it is dereferenced without a check.
FakeWindows::FakeWindows(std::shared_ptr<FakeWindowsState> state)
    : m_state(std::move(state))
{
}

// The caller holds the state's mutex. The pointer goes into the vector, so it is good only until
// the lock is released or the list changes.
const FakeWindow* FakeWindows::find(WindowId window) const
{
    for (const auto& w : m_state->windows)
        if (w.id == window)
            return &w;
    return nullptr;
}

// Depth first, a parent before its children and siblings in list order. A hidden window is skipped
// with its whole subtree, so a visible child of a hidden parent is not listed. It takes no lock:
// the caller already holds the mutex.
void FakeWindows::appendTree(WindowId parent, std::vector<WindowId>& out) const
{
    for (const auto& w : m_state->windows)
        if (w.parent == parent && w.styles.visible) {
            out.push_back(w.id);
            appendTree(w.id, out);
        }
}

// The same walk as appendTree, but hidden windows are kept. With the list 1, 2, 3, where 3 has
// parent 1, starting from 0 gives 1, 3, 2.
void FakeWindows::appendAll(WindowId parent, std::vector<WindowId>& out) const
{
    for (const auto& w : m_state->windows)
        if (w.parent == parent) {
            out.push_back(w.id);
            appendAll(w.id, out);
        }
}

std::vector<WindowId> FakeWindows::allWindows()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::vector<WindowId> out;
    // Top-level windows have parent 0, so the walk starts there. A window whose parent id is not
    // in the list is not reached.
    appendAll(0, out);
    return out;
}

// The next sibling is the first later entry in the list with the same parent. The last sibling and
// an unknown id both give 0.
WindowId FakeWindows::nextWindow(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const auto& windows = m_state->windows;
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].id != window)
            continue;
        for (size_t j = i + 1; j < windows.size(); ++j)
            if (windows[j].parent == windows[i].parent)
                return windows[j].id;
        return 0;
    }
    return 0;
}

WindowId FakeWindows::firstChild(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // Without the test for 0, asking for the child of no window would return the first top-level
    // window, whose parent is 0 as well.
    for (const FakeWindow& w : m_state->windows)
        if (w.parent == window && window != 0)
            return w.id;
    return 0;
}

bool FakeWindows::showAndMove(WindowId window, int32_t x, int32_t y, int32_t width, int32_t height)
{
    bool wasHidden = false;
    // The old visibility has to be read inside the callback, under the state's lock and before the
    // next line overwrites it.
    const bool found = m_state->update(window, [&](FakeWindow& w) {
        wasHidden = !w.styles.visible;
        w.styles.visible = true;
        w.geometry.minimized = false;
        // The far edges are derived: x 10 with width 300 gives left 10 and right 310.
        w.geometry.window = Box{x, y, x + width, y + height};
        w.geometry.client = w.geometry.window;
        w.geometry.frame = Box();
    });
    // The event marks only the change from hidden to visible. It is sent after update has
    // returned, because sendEvent takes the same mutex.
    if (found && wasHidden)
        m_state->sendEvent(0x8002, window);
    return found;
}

bool FakeWindows::placeBelow(WindowId window, WindowId sibling)
{
    // exists locks and unlocks on each call, so no lock may be held here. The state looks both ids
    // up again under its own lock.
    if (!exists(window) || !exists(sibling) || window == sibling)
        return false;
    m_state->placeBelow(window, sibling);
    return true;
}

// The minimised flag is cleared before activation, so a sink that handles the foreground event
// already sees the window restored. Visibility is not changed.
bool FakeWindows::activate(WindowId window, bool restoreIfMinimized)
{
    if (!exists(window))
        return false;
    if (restoreIfMinimized)
        m_state->minimize(window, false);
    m_state->activate(window);
    return true;
}

// Moves the window to the front of the list as activate does, but leaves the foreground id alone
// and sends no event.
bool FakeWindows::raise(WindowId window, bool restoreIfMinimized)
{
    if (!exists(window))
        return false;
    if (restoreIfMinimized)
        m_state->minimize(window, false);
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto& list = m_state->windows;
    const auto it = std::find_if(list.begin(), list.end(), [window](const FakeWindow& w) { return w.id == window; });
    if (it != list.end()) {
        // The copy must be taken before the erase, which invalidates the iterator.
        FakeWindow moved = *it;
        list.erase(it);
        list.insert(list.begin(), moved);
    }
    return true;
}

std::vector<WindowId> FakeWindows::enumerate()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::vector<WindowId> out;
    appendTree(0, out);
    return out;
}

std::vector<WindowId> FakeWindows::descendants(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::vector<WindowId> out;
    appendTree(window, out);
    return out;
}

bool FakeWindows::exists(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return find(window) != nullptr;
}

std::string FakeWindows::title(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->title : std::string();
}

std::string FakeWindows::className(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->className : std::string();
}

uint32_t FakeWindows::processId(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->pid : 0;
}

std::string FakeWindows::processPath(uint32_t pid)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto it = m_state->processes.find(pid);
    return it == m_state->processes.end() ? std::string() : it->second;
}

Styles FakeWindows::styles(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->styles : Styles();
}

WindowId FakeWindows::owner(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->owner : 0;
}

// Climbs by owner where there is one and by parent otherwise. With 30 owned by 20, and 20 a child
// of 10, the result is 10. An unknown id comes back unchanged.
WindowId FakeWindows::rootOwner(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    WindowId current = window;
    // The step limit ends the climb when owner and parent links form a loop.
    for (int i = 0; i < 32; ++i) {
        const FakeWindow* w = find(current);
        if (!w)
            break;
        const WindowId up = w->owner ? w->owner : w->parent;
        if (!up)
            break;
        current = up;
    }
    return current;
}

// Prefers the parent to the owner, the reverse of the choice in rootOwner.
WindowId FakeWindows::parent(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? (w->parent ? w->parent : w->owner) : 0;
}

bool FakeWindows::geometry(WindowId window, Geometry& out)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    if (!w)
        return false;
    out = w->geometry;
    return true;
}

WindowId FakeWindows::foreground()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->foreground;
}

// The first visible, not minimised top-level window (front to back) whose window rectangle holds
// the point.
WindowId FakeWindows::windowAt(int32_t x, int32_t y, Box* rect)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    for (const FakeWindow& w : m_state->windows) {
        const Box& b = w.geometry.window;
        if (w.parent != 0 || !w.styles.visible || w.geometry.minimized)
            continue;
        // Right and bottom edges are exclusive: a window from 0 to 100 holds x 99 but not 100.
        // rect is written only on a hit.
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) {
            if (rect)
                *rect = b;
            return w.id;
        }
    }
    return 0;
}

QImage FakeWindows::snapshot(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->snapshot : QImage();
}

QImage FakeWindows::icon(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->icon : QImage();
}

// On a miss, out keeps the value it had.
bool FakeWindows::resolveIndirectString(const std::string& text, std::string& out)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto it = m_state->indirectStrings.find(text);
    if (it == m_state->indirectStrings.end())
        return false;
    out = it->second;
    return true;
}

uint32_t FakeWindows::dpi(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->dpi : 0;
}

// An unknown window counts as aware.
bool FakeWindows::dpiAware(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    return w ? w->dpiAware : true;
}

namespace {
// Copies the part of the picture that area covers to the top left of dst, at four bytes a pixel.
// stride is the distance in bytes between rows of dst.
bool copyPicture(const QImage& snapshot, const Box& area, uint8_t* dst, int32_t dstWidth, int32_t dstHeight,
                 int32_t stride)
{
    if (snapshot.isNull() || !dst || area.left < 0 || area.top < 0)
        return false;
    const QImage picture = snapshot.convertToFormat(QImage::Format_RGB32);
    // The smallest limit wins: an area from 50 to 250, a destination 120 wide and a picture 160
    // wide give min(200, 120, 110), so 110 pixels are copied. The rest of dst is left as it was.
    const int32_t width = std::min({area.right - area.left, dstWidth, picture.width() - area.left});
    const int32_t height = std::min({area.bottom - area.top, dstHeight, picture.height() - area.top});
    // An area that starts beyond the picture gives a size of zero or less, which must be caught
    // before the cast to size_t.
    if (width < 1 || height < 1)
        return false;
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(dst + static_cast<size_t>(y) * stride, picture.constScanLine(area.top + y) + area.left * 4,
                    static_cast<size_t>(width) * 4);
    return true;
}
} // namespace

bool FakeWindows::grabWindow(WindowId window, const Box& area, uint8_t* dst, int32_t dstWidth, int32_t dstHeight,
                             int32_t stride)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    // The copy is the last test, so a refused window leaves dst untouched and the counter below
    // counts successful grabs only.
    if (!w || w->grabFails || w->geometry.minimized || !copyPicture(w->snapshot, area, dst, dstWidth, dstHeight, stride))
        return false;
    ++m_state->grabs;
    return true;
}

bool FakeWindows::printWindow(WindowId window, uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t stride)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const FakeWindow* w = find(window);
    if (!w || w->printFails || w->geometry.minimized)
        return false;
    // Asks for the whole snapshot and lets copyPicture crop it to dst. A window without a snapshot
    // is refused there.
    const Box all{0, 0, w->snapshot.width(), w->snapshot.height()};
    if (!copyPicture(w->snapshot, all, dst, dstWidth, dstHeight, stride))
        return false;
    ++m_state->prints;
    return true;
}

bool FakeWindows::canPrintFullContent()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->printFullContent;
}

} // namespace platform::windows
