/*
 * Creates the extended desktop by talking to the display driver's device directly. loadDriver
 * opens the device; createExtendedDesktop then looks for an active adapter, builds a description
 * with a single mode and asks the device to plug it in. If the main resolution is refused, the
 * fallbacks are tried one by one with the same block.
 */
#include "edswindowsdriver/DNSDeviceControl.h"
#include "edswindowsdriver/ExtendedDesktopDriverInterface.h"
#include "edswindowsdriver/MonitorDescription.h"
#include "edswindowsdriver/WindowsDriverLogger.h"

namespace {

const std::string kWddmPrefix = "Ext Desktop Driver - WDDM - ";

windowsdriver::logging::LoggerImpl& wddmLogger()
{
    static windowsdriver::logging::LoggerImpl logger;
    return logger;
}

std::string size(const std::pair<int, int>& r)
{
    return std::to_string(r.first) + "x" + std::to_string(r.second);
}

} // namespace

ExtendedDesktopDriverWDDM::ExtendedDesktopDriverWDDM()
    : m_device(std::make_unique<DNSDeviceControl>("\\\\.\\v3IDUHookCtrlTolvi"))
{
}

ExtendedDesktopDriverWDDM::~ExtendedDesktopDriverWDDM() = default;

// Can be called repeatedly, since an open device is not opened again. The result comes from the
// device's state after the attempt, not from what Create returned.
bool ExtendedDesktopDriverWDDM::loadDriver()
{
    if (!m_device->isOpen()) {
        m_device->Create();
        wddmLogger().debug(__FILE__, __LINE__, __PRETTY_FUNCTION__,
                           kWddmPrefix + "Initialization returned " + m_device->status());
    }
    const bool open = m_device->isOpen();
    wddmLogger().info(kWddmPrefix + "Loaded successfully? " + (open ? "Yes" : "No"));
    return open;
}

bool ExtendedDesktopDriverWDDM::createExtendedDesktop(const std::pair<int, int>& mainResolution,
                                                      const std::vector<std::pair<int, int>>& fallbackResolutions)
{
    // The search stops at the first active adapter, at the first failing request, and after
    // kMaxAdapters adapters (a driver that answers every index must not keep us here forever).
    uint32_t adapter = 0;
    bool found = false;
    // An inactive adapter moves the search on, and adapter keeps the index that ended it: if 0 and
    // 1 are inactive and 2 is active, 2 goes into the description.
    for (; adapter < kMaxAdapters; ++adapter) {
        bool active = false;
        if (!m_device->IoctlDesktopDuplicationAdapterIsActive(adapter, active))
            break;
        if (active) {
            found = true;
            break;
        }
    }
    if (!found) {
        wddmLogger().error(kWddmPrefix + "Could not find any active adapter");
        return false;
    }
    wddmLogger().debug(__FILE__, __LINE__, __PRETTY_FUNCTION__,
                       kWddmPrefix + "Found a possible candidate with index " + std::to_string(adapter));
    // There is room for one mode, so each attempt offers the device exactly one resolution, in
    // slot 0.
    windowsdriver::MonitorDescription description = windowsdriver::allocateMonitorDescription(1, adapter);
    windowsdriver::setResolutionAtIndex(description, mainResolution, 0);
    // The flag is not consulted afterwards: a monitor that was already plugged counts as success
    // here, whatever resolution was asked for.
    bool already = false;
    std::pair<int, int> plugged = mainResolution;
    bool ok = m_device->IoctlMonitorPlug(description.data(), uint32_t(description.size()), already);
    if (!ok) {
        wddmLogger().warning(kWddmPrefix + "Failed to plug in monitor with main resolution " + size(mainResolution));
        // Order matters, as the first accepted fallback wins. With an empty list a refused main
        // resolution fails the whole call.
        for (const auto& fallback : fallbackResolutions) {
            windowsdriver::setResolutionAtIndex(description, fallback, 0);
            if (m_device->IoctlMonitorPlug(description.data(), uint32_t(description.size()), already)) {
                ok = true;
                plugged = fallback;
                break;
            }
            wddmLogger().warning(kWddmPrefix + "Failed to plug in monitor with resolution " + size(fallback));
        }
        if (!ok) {
            wddmLogger().error(kWddmPrefix + "Extended desktop not possible, as no plug in attempts succeeded.");
            return false;
        }
    }
    wddmLogger().info(kWddmPrefix + "Plugged in monitor (index " + std::to_string(adapter) + "; resolution " +
                      size(plugged) + ")");
    return true;
}
