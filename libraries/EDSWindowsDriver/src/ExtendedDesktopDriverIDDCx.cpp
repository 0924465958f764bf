/*
 * Drives the extended desktop through the API object that m_apiGet returns. loadDriver fetches and
 * initializes that object, createExtendedDesktop plugs a monitor described by an
 * ExtendedDesktopDisplayInstance, and removeExtendedDesktop tears it down. m_api is kept once
 * obtained, while m_initialized is cleared after a failed plug or a removal, so a later create
 * initializes again.
 */
#include "edswindowsdriver/ExtendedDesktopDisplayInstance.h"
#include "edswindowsdriver/ExtendedDesktopDriverInterface.h"
#include "edswindowsdriver/WindowsDriverLogger.h"

#include <eds/v3idu/Iv3DDKApi.h>

namespace {

const std::string kIddPrefix = "Ext Desktop Driver - IDDCx - ";

windowsdriver::logging::LoggerImpl& iddLogger()
{
    static windowsdriver::logging::LoggerImpl logger;
    return logger;
}

} // namespace

ExtendedDesktopDriverIDDCx::ExtendedDesktopDriverIDDCx(Iv3DDKApi* (*apiGet)())
    : m_apiGet(apiGet ? apiGet : &v3IDUApiInstanceGet)
{
}

bool ExtendedDesktopDriverIDDCx::loadDriver()
{
    // A failed Initialize keeps the pointer, so a retry repeats just the initialization.
    if (!m_api)
        m_api = m_apiGet();
    if (!m_api) {
        iddLogger().error(kIddPrefix + "Failed to obtain pointer to API.");
        return false;
    }
    if (!m_initialized) {
        if (!m_api->Initialize("\\\\.\\v3IDUIndirectCtrlReflexia", V3DK_API_TYPE_IDDCX_DRIVER)) {
            iddLogger().error(kIddPrefix + "Failed to initialize API.");
            return false;
        }
        m_initialized = true;
    }
    iddLogger().info(kIddPrefix + "Driver initialized.");
    return true;
}

bool ExtendedDesktopDriverIDDCx::createExtendedDesktop(const std::pair<int, int>& mainResolution,
                                                       const std::vector<std::pair<int, int>>& fallbackResolutions)
{
    // This check comes before the loadDriver call below, so loadDriver must have obtained the API
    // once beforehand.
    if (!m_api) {
        iddLogger().error(kIddPrefix + "API unavailable!");
        return false;
    }
    if (!m_initialized && !loadDriver())
        return false;
    // The API takes the instance only when the plug succeeds; otherwise it is freed here.
    auto instance = std::make_unique<ExtendedDesktopDisplayInstance>(mainResolution, fallbackResolutions);
    iddLogger().debug(__FILE__, __LINE__, __PRETTY_FUNCTION__, kIddPrefix + "Attempting to plug monitor");
    if (m_api->DisplayMonitorPlug(instance.get())) {
        instance.release();
        iddLogger().info(kIddPrefix + "Monitor plugged.");
        return true;
    }
    iddLogger().error(kIddPrefix + "Failed to plug monitor!");
    // Clearing the flag makes the next attempt initialize again. The instance is still alive
    // during Destroy and is freed on return.
    m_initialized = false;
    m_api->Destroy(true);
    return false;
}

void ExtendedDesktopDriverIDDCx::removeExtendedDesktop()
{
    if (!m_api) {
        iddLogger().error(kIddPrefix + "API unavailable!");
        return;
    }
    // A repeated removal does nothing, as the first one cleared the flag.
    if (m_initialized) {
        m_api->Destroy(true);
        m_initialized = false;
    }
}
