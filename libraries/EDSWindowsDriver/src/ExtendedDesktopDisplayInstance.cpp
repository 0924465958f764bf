/*
 * Describes one virtual monitor to the driver API as a block listing the main resolution first and
 * the fallbacks after it.
 */
#include "edswindowsdriver/ExtendedDesktopDisplayInstance.h"

ExtendedDesktopDisplayInstance::ExtendedDesktopDisplayInstance(std::pair<int, int> mainResolution,
                                                               std::vector<std::pair<int, int>> fallbacks)
    : m_main(mainResolution), m_fallbacks(std::move(fallbacks))
{
}

bool ExtendedDesktopDisplayInstance::GetMonitorDescription(void** plugRecord, int32_t* plugSize, void**, int32_t*)
{
    // The block lives in a member because the caller gets a bare pointer into it; another call
    // replaces it. Two fallbacks give 3 modes.
    m_description = windowsdriver::allocateMonitorDescription(uint32_t(1 + m_fallbacks.size()), 0);
    windowsdriver::setResolutionAtIndex(m_description, m_main, 0);
    for (size_t k = 0; k < m_fallbacks.size(); ++k)
        windowsdriver::setResolutionAtIndex(m_description, m_fallbacks[k], uint32_t(k + 1));
    *plugRecord = m_description.data();
    *plugSize = int32_t(m_description.size());
    return true;
}
