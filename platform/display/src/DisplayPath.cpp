/*
 * Defines when two display paths are equal, mode lists included, and the adapter text and property
 * name used for virtual monitors.
 */
#include "display/display.h"

namespace platform::display {

bool DisplayPath::operator==(const DisplayPath& o) const
{
    auto sameModes = [](const std::vector<DisplayMode>& a, const std::vector<DisplayMode>& b) {
        // The size check keeps b[i] in range below. Order counts: the same modes listed in another
        // order compare unequal.
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].bitsPerPixel != b[i].bitsPerPixel
                || a[i].fixedOutput != b[i].fixedOutput)
                return false;
        return true;
    };
    return deviceName == o.deviceName && adapterPath == o.adapterPath && monitorDevicePath == o.monitorDevicePath
        && monitorName == o.monitorName && sourceModeValid == o.sourceModeValid && x == o.x && y == o.y
        && width == o.width && height == o.height && pixelFormat == o.pixelFormat
        && outputTechnology == o.outputTechnology && rotation == o.rotation && refreshNumerator == o.refreshNumerator
        && refreshDenominator == o.refreshDenominator && scanLineOrdering == o.scanLineOrdering
        && sameModes(modes, o.modes);
}

const char* const kVirtualAdapter = "Reflexia Virtual Graphics Adaptor";

std::string virtualModesProperty(const std::string& monitorName)
{
    // A monitor named M1 gives VIRTUAL_MONITOR_MODES_M1. X11Display looks this name up on the root
    // window, so the property must be stored under exactly this spelling.
    return "VIRTUAL_MONITOR_MODES_" + monitorName;
}

} // namespace platform::display
