/*
 * Switches the virtual extended desktop through requests to the display layer, reading the
 * configuration afresh for each decision. m_switchedOn holds the result of the last switch-on
 * request; isActive() checks it against the live configuration as well. reset(), which the
 * destructor also runs, restores the desktop state only while that flag is set.
 */
#include "connection/ExtendedDesktopToggle.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSDesktopConfiguration.h"

namespace di = edscommon::desktopinterface;

namespace {
// The display layer reports an extended desktop as a virtual screen.
bool extendedDesktopPresent(const EDSDesktopConfiguration& configuration)
{
    return configuration.virtualScreenCount > 0;
}
} // namespace

ExtendedDesktopToggle::~ExtendedDesktopToggle() { reset(); }

bool ExtendedDesktopToggle::isSupported() { return di::getDesktopConfiguration().extendedDesktopSupport; }

bool ExtendedDesktopToggle::isActive() const
{
    // An extended desktop that was not switched on through this object does not count as active.
    if (!m_switchedOn)
        return false;
    const EDSDesktopConfiguration configuration = di::getDesktopConfiguration();
    return configuration.extendedDesktopSupport && extendedDesktopPresent(configuration);
}

bool ExtendedDesktopToggle::setActive(bool on)
{
    if (on == isActive())
        return false;
    const EDSDesktopConfiguration configuration = di::getDesktopConfiguration();
    // With a single desktop the request passes 0 where the loop below passes the id of a
    // non-primary screen.
    if (configuration.totalDesktopCount == 1) {
        if (!on)
            return false;
        m_switchedOn = di::requestExtendedDesktop(EDSExtDesktopRequest{1, 0});
        return m_switchedOn;
    }
    for (const EDSScreenInfo& screen : configuration.screens) {
        if (on && !screen.primary) {
            m_switchedOn = di::requestExtendedDesktop(EDSExtDesktopRequest{1, screen.id});
            return m_switchedOn;
        }
        if (!on && screen.primary) {
            if (configuration.totalDesktopCount > 1)
                di::requestExtendedDesktop(EDSExtDesktopRequest{0, 0});
            // m_switchedOn stays set after a switch-off, so a later reset() still restores the
            // desktop state.
            return false;
        }
    }
    return false;
}

bool ExtendedDesktopToggle::reset()
{
    const bool was = m_switchedOn;
    if (m_switchedOn) {
        di::restoreDesktopState();
        m_switchedOn = false;
    }
    return was;
}
