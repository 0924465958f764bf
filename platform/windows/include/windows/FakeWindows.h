#pragma once

#include "windows/windows.h"

#include <functional>
#include <map>
#include <mutex>
#include <tuple>

namespace platform::windows {

struct FakeWindow {
    WindowId id = 0;
    std::string title;
    std::string className;
    uint32_t pid = 0;
    Styles styles;
    WindowId owner = 0;
    WindowId parent = 0;    // for child windows and the content of a UWP frame
    Geometry geometry;
    QImage snapshot;
    QImage icon;
    uint32_t dpi = 0;
    bool dpiAware = true;
    bool grabFails = false;  // grabWindow answers false
    bool printFails = false; // printWindow answers false
};

// What a test scripts; shared by every FakeWindows made over it. Tests change the fields under
// `mutex`, or through the scripting operations below, which take it themselves and then report the
// event the system would send to `eventSink`, with no lock held (in the order of the calls).
struct FakeWindowsState {
    std::mutex mutex;
    std::vector<FakeWindow> windows;            // top-level and child windows, front to back
    std::map<uint32_t, std::string> processes;  // pid -> executable path
    WindowId foreground = 0;
    std::map<std::string, std::string> indirectStrings;
    bool printFullContent = true;
    int grabs = 0;  // grabWindow calls that copied
    int prints = 0; // printWindow calls that copied

    // Window events as the desktop sends them (the accessibility event numbers of the original
    // platform): for example a system_event::WindowObserverImpl's queueEvent.
    using EventSink = std::function<void(uint32_t eventType, int64_t window, int32_t objectId, int32_t childId)>;
    EventSink eventSink;
    // The accessible name of an event's object: (window, object id, child id) -> name.
    std::map<std::tuple<WindowId, int32_t, int32_t>, std::string> accessibleNames;

    // Scripting. A new window goes in front of the others (it existed before: no event).
    void add(const FakeWindow& window);
    // The pid of the process with that executable path, made on first use.
    uint32_t process(const std::string& executablePath);
    // Shown (and not minimised), hidden: EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE.
    void show(WindowId window);
    void hide(WindowId window);
    // The window and its descendants go: EVENT_OBJECT_DESTROY for each, descendants first.
    void destroy(WindowId window);
    // Foreground window, in front of the others: EVENT_SYSTEM_FOREGROUND.
    void activate(WindowId window);
    // Minimised or restored in place (no event).
    void minimize(WindowId window, bool minimized);
    // Window and client rectangle (no event).
    void moveTo(WindowId window, const Box& rect);
    // Just below `sibling` in the z-order (no event).
    void placeBelow(WindowId window, WindowId sibling);
    // Changes one window in place (no event); false when there is none.
    bool update(WindowId window, const std::function<void(FakeWindow&)>& change);
    void setAccessibleName(WindowId window, int32_t objectId, int32_t childId, const std::string& name);
    std::string accessibleName(WindowId window, int32_t objectId, int32_t childId);
    // Any event, as it is.
    void sendEvent(uint32_t eventType, WindowId window, int32_t objectId = 0, int32_t childId = 0);
    // A copy of the window (an empty one with id 0 when there is none).
    FakeWindow window(WindowId window);

    // Adds the processes, windows (front to back), foreground window and accessible names of a JSON
    // scenario (FakeWindowsScenario.cpp describes it); false with a reason on malformed input, in
    // which case nothing is added.
    bool load(const std::string& json, std::string* error = nullptr);
};

class FakeWindows : public Windows {
public:
    explicit FakeWindows(std::shared_ptr<FakeWindowsState> state);
    std::vector<WindowId> enumerate() override;
    std::vector<WindowId> descendants(WindowId window) override;
    bool exists(WindowId window) override;
    std::string title(WindowId window) override;
    std::string className(WindowId window) override;
    uint32_t processId(WindowId window) override;
    std::string processPath(uint32_t pid) override;
    Styles styles(WindowId window) override;
    WindowId owner(WindowId window) override;
    WindowId rootOwner(WindowId window) override;
    WindowId parent(WindowId window) override;
    bool geometry(WindowId window, Geometry& out) override;
    WindowId foreground() override;
    WindowId windowAt(int32_t x, int32_t y, Box* rect) override;
    QImage snapshot(WindowId window) override;
    QImage icon(WindowId window) override;
    bool resolveIndirectString(const std::string& text, std::string& out) override;
    uint32_t dpi(WindowId window) override;
    bool dpiAware(WindowId window) override;
    // The pictures come from the window's snapshot (the size of its `window` rectangle).
    bool grabWindow(WindowId window, const Box& area, uint8_t* dst, int32_t dstWidth, int32_t dstHeight,
                    int32_t stride) override;
    bool printWindow(WindowId window, uint8_t* dst, int32_t dstWidth, int32_t dstHeight, int32_t stride) override;
    bool canPrintFullContent() override;
    std::vector<WindowId> allWindows() override;
    WindowId nextWindow(WindowId window) override;
    WindowId firstChild(WindowId window) override;
    // Reports EVENT_OBJECT_SHOW when the window was hidden.
    bool showAndMove(WindowId window, int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool placeBelow(WindowId window, WindowId sibling) override;
    // Reports EVENT_SYSTEM_FOREGROUND.
    bool activate(WindowId window, bool restoreIfMinimized) override;
    // In front of the others; the foreground window stays (no event).
    bool raise(WindowId window, bool restoreIfMinimized) override;

private:
    const FakeWindow* find(WindowId window) const;
    void appendTree(WindowId parent, std::vector<WindowId>& out) const;
    void appendAll(WindowId parent, std::vector<WindowId>& out) const;
    std::shared_ptr<FakeWindowsState> m_state;
};

} // namespace platform::windows
