#pragma once

#include "windowevents/WindowObserverImpl.h"

#include <atomic>
#include <map>
#include <thread>

typedef struct xcb_connection_t xcb_connection_t;

namespace system_event {

// A top-level X11 window: _NET_WM_PID -> the executable's base name (lower-cased),
// _NET_WM_NAME (else WM_NAME), the class of WM_CLASS, viewable, still existing. Texts are UTF-8,
// cut at 255 characters. Opens its own connection to the display (`display` empty: $DISPLAY).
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
    // The window's _NET_WM_PID, 0 when it has none.
    uint32_t processId();

    // The first 255 characters of a UTF-8 text (invalid sequences are replaced).
    static std::string cutUtf8(const std::string& text);

private:
    int64_t m_window;
    xcb_connection_t* m_connection = nullptr;
    std::string m_processName, m_windowName, m_className;
    bool m_hasProcessName = false, m_hasWindowName = false, m_hasClassName = false;
};

// Reads the X server's structure and property events of the root window on a thread of its own
// and only queues them: MapNotify -> EVENT_OBJECT_SHOW, UnmapNotify -> EVENT_OBJECT_HIDE,
// DestroyNotify -> EVENT_OBJECT_DESTROY, _NET_ACTIVE_WINDOW -> EVENT_SYSTEM_FOREGROUND (the new
// active window), _NET_WM_STATE of a window -> EVENT_OBJECT_STATECHANGE. Windows whose
// _NET_WM_PID is this process are skipped.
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
    uint32_t m_activeWindowAtom = 0, m_stateAtom = 0, m_pidAtom = 0;
    int m_wakeFds[2] = {-1, -1};
    std::thread m_thread;
    Queue m_queue;
    std::map<uint32_t, bool> m_ours; // window -> belongs to this process (reader thread only)
};

} // namespace system_event
