#pragma once

#include "windowevents/WindowObserverImpl.h"

#include <atomic>
#include <map>
#include <set>
#include <thread>

typedef struct xcb_connection_t xcb_connection_t;

namespace system_event {

// A top-level X11 window: _NET_WM_PID -> processImageName of the executable,
// _NET_WM_NAME (else WM_NAME), the class of WM_CLASS, viewable, still existing. Texts are UTF-8,
// cut at 255 characters. Styles: visible when viewable or iconic, minimised when iconic or
// _NET_WM_STATE_HIDDEN, a pop-up when transient for another window or override-redirect; topmost
// with _NET_WM_STATE_ABOVE, a tool window with a _NET_WM_WINDOW_TYPE other than NORMAL or DIALOG.
// Every description of one display shares one connection (`display` empty: $DISPLAY).
class X11WindowInfo : public WindowInfo {
public:
    explicit X11WindowInfo(int64_t window, const std::string& display = std::string());
    ~X11WindowInfo() override;
    std::string getProcessName(bool refresh) override;
    std::string getWindowName(bool refresh) override;
    std::string getClassName(bool refresh) override;
    bool isVisible() override;
    bool isValid() override;
    int64_t getHandle() const override { return m_window; }
    uint32_t getStyle() override;
    uint32_t getExStyle() override;
    // The window's _NET_WM_PID, 0 when it has none.
    uint32_t processId();

    // The first 255 characters of a UTF-8 text (invalid sequences are replaced).
    static std::string cutUtf8(const std::string& text);

private:
    int64_t m_window;
    std::shared_ptr<xcb_connection_t> m_connection;
    std::string m_processName, m_windowName, m_className;
    bool m_hasProcessName = false, m_hasWindowName = false, m_hasClassName = false;
};

// Reads the X server's structure and property events on a thread of its own and only queues them,
// always naming the client window (the one with WM_CLASS), also when a window manager holds it in
// a frame: the client shown -> EVENT_OBJECT_SHOW, hidden (its frame or itself unmapped) ->
// EVENT_OBJECT_HIDE, each once per change; destroyed -> EVENT_OBJECT_DESTROY; _NET_ACTIVE_WINDOW
// -> EVENT_SYSTEM_FOREGROUND (the new active window); _NET_WM_STATE of a window ->
// EVENT_OBJECT_STATECHANGE; its _NET_WM_NAME or WM_NAME (the title) -> EVENT_OBJECT_NAMECHANGE. Windows whose _NET_WM_PID is this process are skipped. Frames are
// watched for their children's structure events once mapped (those that exist at the start at
// once); windows without a client's class that were never seen are not reported.
class X11WindowEventSource : public WindowEventSource {
public:
    explicit X11WindowEventSource(const std::string& display = std::string());
    ~X11WindowEventSource() override;
    void start(Queue queue) override;
    bool isConnected() const { return m_connection != nullptr; }

private:
    void run();

    std::string m_display;
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    uint32_t m_activeWindowAtom = 0, m_stateAtom = 0, m_pidAtom = 0, m_wmStateAtom = 0, m_nameAtom = 0;
    int m_wakeFds[2] = {-1, -1};
    std::thread m_thread;
    Queue m_queue;
    // Reader thread only:
    uint32_t clientOf(uint32_t window);
    bool hasProperty(uint32_t window, uint32_t property);
    void watch(uint32_t window);
    void adoptExisting();
    std::map<uint32_t, bool> m_ours;        // window -> belongs to this process
    std::map<uint32_t, uint32_t> m_clients; // frame (or the client itself) -> client window
    std::map<uint32_t, bool> m_shown;       // client -> last reported shown
    std::set<uint32_t> m_destroyed;         // clients reported destroyed whose frame still exists
};

} // namespace system_event
