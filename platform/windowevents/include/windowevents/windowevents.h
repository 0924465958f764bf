#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace system_event {

// Event constants the listeners see (the accessibility event numbers of the original platform).
enum : uint32_t {
    EVENT_SYSTEM_FOREGROUND = 0x0003,
    EVENT_OBJECT_DESTROY = 0x8001,
    EVENT_OBJECT_SHOW = 0x8002,
    EVENT_OBJECT_HIDE = 0x8003,
    EVENT_OBJECT_FOCUS = 0x8005,
    EVENT_OBJECT_STATECHANGE = 0x800A,
    EVENT_OBJECT_NAMECHANGE = 0x800C,
};

// Window style bits (getStyle) and extended style bits (getExStyle), the values of the original
// platform.
enum : uint32_t {
    WS_POPUP = 0x80000000,
    WS_CHILD = 0x40000000,
    WS_MINIMIZE = 0x20000000,
    WS_VISIBLE = 0x10000000,
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TOOLWINDOW = 0x00000080,
};

// The image name of a process as the meeting code compares it: the text after the last "/" or "\"
// of the executable's path, lower-cased (ASCII letters), with ".exe" appended when it does not end
// so ("ms-teams" reads "ms-teams.exe"); "" for an empty path.
std::string processImageName(const std::string& executablePath);

// One top-level window. Texts are UTF-8, read lazily and cached; refresh reads again. A window
// that is gone gives empty fresh texts, keeps cached ones and is no longer valid.
class WindowInfo {
public:
    virtual ~WindowInfo() = default;
    // processImageName of the window's process ("" when unknown).
    virtual std::string getProcessName(bool refresh) = 0;
    virtual std::string getWindowName(bool refresh) = 0;
    virtual std::string getClassName(bool refresh) = 0;
    virtual bool isVisible() = 0;
    virtual bool isValid() = 0;
    virtual int64_t getHandle() const = 0;
    // Style and extended style bits, read afresh (0 when the window is gone or they are unknown).
    virtual uint32_t getStyle() { return 0; }
    virtual uint32_t getExStyle() { return 0; }
    // "{id=...,processName=...,windowName=...,className=...,visible=true|false}" (fresh reads).
    virtual std::string toString();

    // The description of the window with that identifier: from the installed window system
    // (platform::windows::installWindowSystem) when there is one, else the platform's
    // (make_window_info). Never null.
    static std::unique_ptr<WindowInfo> create(int64_t windowId);
};

class WindowEvent {
public:
    virtual ~WindowEvent() = default;
    virtual std::string toString() = 0;
};

// One event as the listeners read it.
class WindowEventImpl : public WindowEvent {
public:
    uint32_t eventType = 0;
    int64_t hwnd = 0;
    int32_t objectId = 0;
    int32_t idChild = 0;
    std::string accObj;
    std::string toString() override;
};

// Watches the windows of other processes and hands each event to one listener on a dispatch
// thread of its own.
class WindowEventObserver {
public:
    class EventListener {
    public:
        virtual ~EventListener() = default;
        // Takes ownership; called on the dispatch thread only.
        virtual void onWindowEvent(std::unique_ptr<WindowEvent> event) = 0;
    };
    virtual ~WindowEventObserver() = default;
    // Held weakly; replaces the listener held so far.
    virtual void addListener(std::weak_ptr<EventListener> listener) = 0;

    // The platform's observer, already running (make_windowevents).
    static std::unique_ptr<WindowEventObserver> create();
};

std::string eventTypeName(uint32_t eventType);
std::string objectIdName(int32_t objectId);

} // namespace system_event

std::unique_ptr<system_event::WindowInfo> make_window_info(int64_t windowId);
std::unique_ptr<system_event::WindowEventObserver> make_windowevents();
