// Scripting the fake desktop: each operation changes the state under its mutex, then reports the
// event the system would send, outside the lock.
#include "windows/FakeWindows.h"

#include <algorithm>

namespace platform::windows {

namespace {
// These are the event types handed to the sink. FakeWindows::showAndMove sends the same value as
// kShow, written as a literal.
constexpr uint32_t kForeground = 0x0003;
constexpr uint32_t kDestroy = 0x8001;
constexpr uint32_t kShow = 0x8002;
constexpr uint32_t kHide = 0x8003;

// The caller holds the mutex. An insert or erase makes the iterator invalid, so it has to be
// looked up again afterwards.
std::vector<FakeWindow>::iterator findIn(std::vector<FakeWindow>& windows, WindowId id)
{
    return std::find_if(windows.begin(), windows.end(), [id](const FakeWindow& w) { return w.id == id; });
}
} // namespace

// A new window starts at the front. Its id is not compared with the list, and lookups stop at the
// first match, so ids need to be unique.
void FakeWindowsState::add(const FakeWindow& window)
{
    std::lock_guard<std::mutex> lock(mutex);
    windows.insert(windows.begin(), window);
}

// Finds the pid of a path or hands out a new one, one above the highest in use. On an empty map
// the first is 1001; with 2000 present the next is 2001.
uint32_t FakeWindowsState::process(const std::string& executablePath)
{
    std::lock_guard<std::mutex> lock(mutex);
    uint32_t highest = 1000;
    for (const auto& [pid, path] : processes) {
        if (path == executablePath)
            return pid;
        highest = std::max(highest, pid);
    }
    processes[highest + 1] = executablePath;
    return highest + 1;
}

// Also restores a minimised window. The event is sent even if the window was already visible,
// unlike in showAndMove.
void FakeWindowsState::show(WindowId id)
{
    if (update(id, [](FakeWindow& w) {
            w.styles.visible = true;
            w.geometry.minimized = false;
        }))
        sendEvent(kShow, id);
}

// The window keeps its place in the list, and stays the foreground window if it was.
void FakeWindowsState::hide(WindowId id)
{
    if (update(id, [](FakeWindow& w) { w.styles.visible = false; }))
        sendEvent(kHide, id);
}

void FakeWindowsState::destroy(WindowId id)
{
    std::vector<WindowId> gone;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (findIn(windows, id) == windows.end())
            return;
        // Descendants first, deepest last found first.
        std::vector<WindowId> pending{id};
        // Parents are collected before their children, and the reversal below turns that round. If
        // 1 has children 2 and 3, and 2 has child 4, the walk gives 1, 3, 2, 4 and the events go
        // out as 4, 2, 3, 1. Only parent links count; owned windows stay.
        while (!pending.empty()) {
            const WindowId parent = pending.back();
            pending.pop_back();
            gone.push_back(parent);
            for (const FakeWindow& w : windows)
                if (w.parent == parent)
                    pending.push_back(w.id);
        }
        std::reverse(gone.begin(), gone.end());
        for (WindowId w : gone) {
            windows.erase(findIn(windows, w));
            if (foreground == w)
                foreground = 0;
        }
    }
    // By now the whole tree is gone, so a sink that looks up any of these ids finds nothing.
    for (WindowId w : gone)
        sendEvent(kDestroy, w);
}

// Moves the window to the front and makes it the foreground. The event is sent even if it already
// was; an unknown id does nothing.
void FakeWindowsState::activate(WindowId id)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = findIn(windows, id);
        if (it == windows.end())
            return;
        FakeWindow moved = *it;
        windows.erase(it);
        windows.insert(windows.begin(), moved);
        foreground = id;
    }
    sendEvent(kForeground, id);
}

// Changes the flag without sending an event.
void FakeWindowsState::minimize(WindowId id, bool minimized)
{
    update(id, [minimized](FakeWindow& w) { w.geometry.minimized = minimized; });
}

void FakeWindowsState::moveTo(WindowId id, const Box& rect)
{
    update(id, [&rect](FakeWindow& w) {
        w.geometry.window = rect;
        w.geometry.client = rect;
        w.geometry.frame = Box();
    });
}

void FakeWindowsState::placeBelow(WindowId id, WindowId sibling)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto it = findIn(windows, id);
    if (it == windows.end() || id == sibling || findIn(windows, sibling) == windows.end())
        return;
    FakeWindow moved = *it;
    windows.erase(it);
    // The sibling is looked up again because the erase may have shifted it. Placing 1 below 3 in
    // the list 1, 2, 3 leaves 2, 3 after the erase and gives 2, 3, 1.
    windows.insert(findIn(windows, sibling) + 1, moved);
}

// change runs with the mutex held, so it must not call anything that takes it again. It is not
// called for an unknown id.
bool FakeWindowsState::update(WindowId id, const std::function<void(FakeWindow&)>& change)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto it = findIn(windows, id);
    if (it == windows.end())
        return false;
    change(*it);
    return true;
}

void FakeWindowsState::setAccessibleName(WindowId id, int32_t objectId, int32_t childId, const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    accessibleNames[std::make_tuple(id, objectId, childId)] = name;
}

std::string FakeWindowsState::accessibleName(WindowId id, int32_t objectId, int32_t childId)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto it = accessibleNames.find(std::make_tuple(id, objectId, childId));
    return it == accessibleNames.end() ? std::string() : it->second;
}

void FakeWindowsState::sendEvent(uint32_t eventType, WindowId id, int32_t objectId, int32_t childId)
{
    EventSink sink;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The sink is copied under the lock and called without it, so it can query or change the
        // state from within the call.
        sink = eventSink;
    }
    if (sink)
        sink(eventType, static_cast<int64_t>(id), objectId, childId);
}

FakeWindow FakeWindowsState::window(WindowId id)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto it = findIn(windows, id);
    return it == windows.end() ? FakeWindow() : *it;
}

} // namespace platform::windows
