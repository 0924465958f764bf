#include "content_source/ConfigWin.h"

#include "content_source/DisplayHelper.h"
#include "content_source/WindowQueries.h"

#include <display/display.h>
#include <lol/lol.h>
#include <windows/windows.h>

#include <QGuiApplication>
#include <QScreen>

namespace content_source {

ConfigWin::ConfigWin() = default;

bool ConfigWin::initialize()
{
    if (!Config::initialize())
        return false;
    int major = 6, minor = 1;
    helper::displayLayer()->fileOsVersion(major, minor);
    m_major = static_cast<uint32_t>(major);
    m_minor = static_cast<uint32_t>(minor);
    m_windows81OrLater = m_major > 6 || (m_major == 6 && m_minor >= 3);
    m_windows8OrLater = m_major > 6 || (m_major == 6 && m_minor >= 2);
    m_beforeWindows8 = !m_windows8OrLater;
    m_screenCaptureProcesses = {"applicationframehost.exe", "chrome.exe", "edge.exe", "excel.exe", "lync.exe",
                                "onenote.exe", "outlook.exe", "powerpnt.exe", "winword.exe"};
    updateScreens();
    // The work area follows the screens: any screen added, removed or resized rebuilds the list.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        auto watch = [this](QScreen* screen) {
            connect(screen, &QScreen::availableGeometryChanged, this,
                    [this, screen] { onWorkAreaResized(QGuiApplication::screens().indexOf(screen)); });
        };
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(app, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
            watch(screen);
            onWorkAreaResized(QGuiApplication::screens().indexOf(screen));
        });
        connect(app, &QGuiApplication::screenRemoved, this, [this] { onWorkAreaResized(-1); });
    }
    return true;
}

void ConfigWin::updateScreens()
{
    Config::updateScreens();
    std::vector<QRect> geometries;
    std::vector<ScreenDpi> dpis;
    uint32_t primaryDpi = 96;
    // Geometries from the display layer (the same screens the capture engines use); the DPI of a
    // screen from the QScreen at the same place, else the primary screen's.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        if (QScreen* primary = QGuiApplication::primaryScreen())
            primaryDpi = static_cast<uint32_t>((primary->logicalDotsPerInchX() + primary->logicalDotsPerInchY()) / 2);
    for (const auto& [screenId, desktop] : helper::getDesktopList()) {
        (void)screenId;
        const QRect geometry(desktop.x, desktop.y, desktop.width, desktop.height);
        geometries.push_back(geometry);
        uint32_t dpi = primaryDpi;
        if (gui)
            for (QScreen* screen : QGuiApplication::screens())
                if (screen->geometry() == geometry)
                    dpi = static_cast<uint32_t>(screen->logicalDotsPerInch());
        dpis.push_back({geometry, dpi});
    }
    const bool composition = helper::displayLayer()->compositionEnabled();
    setScreenGeometries(std::move(geometries));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_screenDpi = std::move(dpis);
    m_primaryDpi = primaryDpi;
    m_composition = composition;
    m_cacheValid = false;
}

bool ConfigWin::isCompositionEnabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_composition;
}

bool ConfigWin::isScreenCaptureProcess(const std::string& processName) const
{
    for (const auto& name : m_screenCaptureProcesses)
        if (endsWithNoCase(processName, name))
            return true;
    return false;
}

bool ConfigWin::isDpiAwarenessWindow(int64_t window) const
{
    const bool aware = windowsLayer()->dpiAware(static_cast<platform::windows::WindowId>(window));
    lol::logf(lol::Debug, "[content_source::ConfigWin::isDpiAwarenessWindow] isDpiUnaware = %d", aware ? 0 : 1);
    return aware;
}

uint32_t ConfigWin::screenDpiAt(int32_t x, int32_t y) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    uint32_t dpi = m_primaryDpi;
    for (const auto& s : m_screenDpi)
        if (s.geometry.contains(x, y))
            return s.dpi;
    return dpi;
}

uint32_t ConfigWin::windowDpi(int64_t window) const
{
    auto w = windowsLayer();
    const uint32_t own = w->dpi(static_cast<platform::windows::WindowId>(window));
    if (own != 0)
        return own;
    Rect r;
    if (!helper::getWindowRect(window, r))
        return screenDpiAt(0, 0);
    return screenDpiAt(r.x + r.width / 2, r.y + r.height / 2);
}

double ConfigWin::windowScaleFactor(int64_t window)
{
    platform::windows::Geometry g;
    if (!windowsLayer()->geometry(static_cast<platform::windows::WindowId>(window), g))
        return 1.0;
    const int32_t cx = (g.window.left + g.window.right) >> 1, cy = (g.window.top + g.window.bottom) >> 1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_cacheValid && m_cacheWindow == window && m_cacheX == cx && m_cacheY == cy)
            return m_cacheFactor;
    }
    const uint32_t screenDpi = screenDpiAt(cx, cy);
    const double factor = screenDpi ? double(windowDpi(window)) / double(screenDpi) : 1.0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cacheValid = true;
    m_cacheWindow = window;
    m_cacheX = cx;
    m_cacheY = cy;
    m_cacheFactor = factor;
    return factor;
}

} // namespace content_source
