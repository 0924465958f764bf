#include "windowevents/WindowSystemInfo.h"

#include "windowevents/X11Windows.h"

#include <windows/windows.h>

namespace system_event {

namespace {
platform::windows::WindowId idOf(int64_t window)
{
    return static_cast<platform::windows::WindowId>(static_cast<uint32_t>(window));
}
} // namespace

WindowSystemInfo::WindowSystemInfo(std::shared_ptr<platform::windows::Windows> windows, int64_t window)
    : m_windows(std::move(windows)), m_window(window)
{
}

std::string WindowSystemInfo::getProcessName(bool refresh)
{
    if (refresh || !m_hasProcessName) {
        const uint32_t pid = m_windows->exists(idOf(m_window)) ? m_windows->processId(idOf(m_window)) : 0;
        m_processName = pid ? X11WindowInfo::cutUtf8(processImageName(m_windows->processPath(pid))) : std::string();
        m_hasProcessName = true;
    }
    return m_processName;
}

std::string WindowSystemInfo::getWindowName(bool refresh)
{
    if (refresh || !m_hasWindowName) {
        m_windowName = X11WindowInfo::cutUtf8(m_windows->title(idOf(m_window)));
        m_hasWindowName = true;
    }
    return m_windowName;
}

std::string WindowSystemInfo::getClassName(bool refresh)
{
    if (refresh || !m_hasClassName) {
        m_className = X11WindowInfo::cutUtf8(m_windows->className(idOf(m_window)));
        m_hasClassName = true;
    }
    return m_className;
}

bool WindowSystemInfo::isVisible()
{
    return m_windows->exists(idOf(m_window)) && m_windows->styles(idOf(m_window)).visible;
}

bool WindowSystemInfo::isValid()
{
    return m_window != 0 && m_windows->exists(idOf(m_window));
}

uint32_t WindowSystemInfo::getStyle()
{
    if (!isValid())
        return 0;
    const platform::windows::Styles styles = m_windows->styles(idOf(m_window));
    platform::windows::Geometry geometry;
    const bool minimized = m_windows->geometry(idOf(m_window), geometry) && geometry.minimized;
    return (styles.visible ? WS_VISIBLE : 0u) | (minimized ? WS_MINIMIZE : 0u) | (styles.child ? WS_CHILD : 0u)
         | (styles.popup ? WS_POPUP : 0u);
}

uint32_t WindowSystemInfo::getExStyle()
{
    if (!isValid())
        return 0;
    const platform::windows::Styles styles = m_windows->styles(idOf(m_window));
    return (styles.topmost ? WS_EX_TOPMOST : 0u) | (styles.toolWindow ? WS_EX_TOOLWINDOW : 0u);
}

} // namespace system_event
