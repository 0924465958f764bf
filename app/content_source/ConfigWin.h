#pragma once

#include "content_source/Config.h"

#include <cstdint>

namespace content_source {

// The configuration over the platform layer: the system version and composition from the display
// layer, screens and their DPI from the application's QScreens, window DPI from the windows layer.
class ConfigWin : public Config {
    Q_OBJECT
public:
    ConfigWin();

    bool initialize() override;
    void updateScreens() override;

    bool isCompositionEnabled() const;
    bool isWindows8OrLater() const { return m_windows8OrLater; }
    bool isWindows81OrLater() const { return m_windows81OrLater; }
    bool isBeforeWindows8() const { return m_beforeWindows8; }
    bool hasDpiQueries() const { return true; }
    // The process file name ends with one of the processes whose windows are taken from the screen.
    bool isScreenCaptureProcess(const std::string& processName) const;
    bool isDpiAwarenessWindow(int64_t window) const;
    uint32_t windowDpi(int64_t window) const;
    // The window's DPI over the DPI of the screen holding its centre; cached per window and place.
    double windowScaleFactor(int64_t window);

    uint32_t versionMajor() const { return m_major; }
    uint32_t versionMinor() const { return m_minor; }

private:
    uint32_t screenDpiAt(int32_t x, int32_t y) const;

    uint32_t m_major = 6, m_minor = 1, m_build = 0, m_revision = 0;
    bool m_composition = false; // guarded by m_mutex
    bool m_windows81OrLater = false;
    bool m_windows8OrLater = false;
    bool m_beforeWindows8 = true;
    // The scale cache, guarded by m_mutex (capture threads write it).
    bool m_cacheValid = false;
    int64_t m_cacheWindow = 0;
    int32_t m_cacheX = -1, m_cacheY = -1;
    double m_cacheFactor = 1.0;
    struct ScreenDpi {
        QRect geometry;
        uint32_t dpi;
    };
    std::vector<ScreenDpi> m_screenDpi; // guarded by m_mutex
    uint32_t m_primaryDpi = 96;
    std::vector<std::string> m_screenCaptureProcesses;
};

} // namespace content_source
