#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>

enum class EDSScreenPosition : int32_t { None = 0, Left = 1, Center = 2, Right = 3, Below = 4, Above = 5 };

struct EDSScreenResolution {
    int32_t width = 0;
    int32_t height = 0;
    double aspectRatio = 0.0; // width / height to 3 significant digits (1920 x 1080 -> 1.78)

    static EDSScreenResolution make(int32_t width, int32_t height);
    bool operator==(const EDSScreenResolution& o) const { return width == o.width && height == o.height; }
    bool operator!=(const EDSScreenResolution& o) const { return !(*this == o); }
};

struct EDSScreenInfo {
    int32_t id = 0; // 1-based
    QString deviceName;
    QRect geometry = QRect(0, 0, 0, 0); // inclusive corners: (0, 0, -1, -1) when new
    int32_t bitsPerPixel = 0;
    bool primary = false;
    bool active = false;
    bool virtualScreen = false;
    QString adapterPath;
    QString deviceString;
    QString monitorDevicePath;
    QString monitorName;
    int32_t rotation = 0;
    QString outputTechnology;
    int32_t refreshRate = 0;
    bool progressive = false;
    EDSScreenPosition position = EDSScreenPosition::None;
    QList<EDSScreenResolution> resolutions; // largest first

    bool operator==(const EDSScreenInfo& o) const;
    bool operator!=(const EDSScreenInfo& o) const { return !(*this == o); }
};

// The display configuration as the desktop layer sees it, passed by value. capturedScreen points
// into this value's own `screens` (copies re-point it), or is null.
struct EDSDesktopConfiguration {
    int32_t capturedId = 0;
    bool extendedDesktopSupport = false;
    int32_t totalDesktopCount = 0;
    int32_t physicalScreenCount = 0;
    int32_t virtualScreenCount = 0;
    bool inTransition = false;
    bool validConfig = false;
    int32_t captureMode = 0; // 0 primary screen, 1 an extended screen
    const EDSScreenInfo* capturedScreen = nullptr;
    QList<EDSScreenInfo> screens;

    EDSDesktopConfiguration() = default;
    EDSDesktopConfiguration(const EDSDesktopConfiguration& other);
    EDSDesktopConfiguration& operator=(const EDSDesktopConfiguration& other);
    // Points capturedScreen at the entry whose id is capturedId (null when none).
    void updateCapturedScreen();
    // Every field but capturedScreen.
    bool operator==(const EDSDesktopConfiguration& o) const;
    bool operator!=(const EDSDesktopConfiguration& o) const { return !(*this == o); }
};

struct EDSExtDesktopRequest {
    int32_t mode = 0;      // 0 capture the primary screen, 1 capture an extended screen
    int32_t displayId = 0; // an EDSScreenInfo id, or 0 for any
};
