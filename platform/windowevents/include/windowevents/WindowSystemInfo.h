#pragma once

#include "windowevents/windowevents.h"

namespace platform::windows {
class Windows;
}

namespace system_event {

// The description of one window as a platform::windows::Windows answers it: what WindowInfo::create
// gives while a window system is installed in place of the display (tests, scripted desktops).
// Texts are cut at 255 characters like the display's.
class WindowSystemInfo : public WindowInfo {
public:
    WindowSystemInfo(std::shared_ptr<platform::windows::Windows> windows, int64_t window);
    std::string getProcessName(bool refresh) override;
    std::string getWindowName(bool refresh) override;
    std::string getClassName(bool refresh) override;
    bool isVisible() override;
    bool isValid() override;
    int64_t getHandle() const override { return m_window; }
    uint32_t getStyle() override;
    uint32_t getExStyle() override;

private:
    std::shared_ptr<platform::windows::Windows> m_windows;
    int64_t m_window;
    std::string m_processName, m_windowName, m_className;
    bool m_hasProcessName = false, m_hasWindowName = false, m_hasClassName = false;
};

} // namespace system_event
