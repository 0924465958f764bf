#include "eds/EDSDesktopConfiguration.h"

EDSScreenResolution EDSScreenResolution::make(int32_t width, int32_t height)
{
    EDSScreenResolution r;
    r.width = width;
    r.height = height;
    r.aspectRatio = height ? QString::number(static_cast<double>(width) / height, 'g', 3).toDouble() : 0.0;
    return r;
}

bool EDSScreenInfo::operator==(const EDSScreenInfo& o) const
{
    return id == o.id && deviceName == o.deviceName && geometry == o.geometry && bitsPerPixel == o.bitsPerPixel &&
           primary == o.primary && active == o.active && virtualScreen == o.virtualScreen &&
           adapterPath == o.adapterPath && deviceString == o.deviceString && monitorDevicePath == o.monitorDevicePath &&
           monitorName == o.monitorName && rotation == o.rotation && outputTechnology == o.outputTechnology &&
           refreshRate == o.refreshRate && progressive == o.progressive && position == o.position &&
           resolutions == o.resolutions;
}

EDSDesktopConfiguration::EDSDesktopConfiguration(const EDSDesktopConfiguration& other)
{
    *this = other;
}

EDSDesktopConfiguration& EDSDesktopConfiguration::operator=(const EDSDesktopConfiguration& other)
{
    if (this == &other)
        return *this;
    capturedId = other.capturedId;
    extendedDesktopSupport = other.extendedDesktopSupport;
    totalDesktopCount = other.totalDesktopCount;
    physicalScreenCount = other.physicalScreenCount;
    virtualScreenCount = other.virtualScreenCount;
    inTransition = other.inTransition;
    validConfig = other.validConfig;
    captureMode = other.captureMode;
    screens = other.screens;
    updateCapturedScreen();
    if (!other.capturedScreen)
        capturedScreen = nullptr;
    return *this;
}

void EDSDesktopConfiguration::updateCapturedScreen()
{
    capturedScreen = nullptr;
    for (const EDSScreenInfo& s : screens)
        if (s.id == capturedId) {
            capturedScreen = &s;
            return;
        }
}

bool EDSDesktopConfiguration::operator==(const EDSDesktopConfiguration& o) const
{
    return capturedId == o.capturedId && extendedDesktopSupport == o.extendedDesktopSupport &&
           totalDesktopCount == o.totalDesktopCount && physicalScreenCount == o.physicalScreenCount &&
           virtualScreenCount == o.virtualScreenCount && captureMode == o.captureMode && screens == o.screens &&
           inTransition == o.inTransition && validConfig == o.validConfig;
}
