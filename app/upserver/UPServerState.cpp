// The state dump of UPServer. Connection thread. Passcodes, keys and challenges are never part of it.
#include "upserver/UPServer.h"

#include "sslogger/SSUnit.h"

#include "clock/OneShotTimer.h"

// The result is true even when nothing was written, so it does not tell whether values were added.
bool UPServer::dumpState(SSLogger::SSUnit* unit) const
{
    // The null test comes first, as isDebug() is called on the unit.
    if (!unit || !unit->isDebug())
        return true;
    unit->addValue("_userName", m_userName);
    unit->addValue("_baseUnitAddress", m_baseUnitAddress);
    unit->addValue("_applicationVersion", m_applicationVersion);
    // Only the content stream is reported.
    unit->addValue("_isOnDisplay", isOnDisplay(upserver::Content));
    unit->addValue("_started", m_started);
    unit->addValue("_connectionState", m_connectionState.load());
    unit->addValue("_sessionID", m_sessionID);
    // A constant, not read from any state.
    unit->addValue("_sessionResumptionSupported", true);
    unit->addValue("_numberOfConnectionAttempts", m_numberOfConnectionAttempts);
    unit->addValue("_numberOfResumeAttempts", m_numberOfResumeAttempts);
    // The watchdog timer must exist by now.
    unit->addValue("_ticktimerId", m_watchdogTimer->isActive() ? 1 : 0);
    unit->addValue("_isButtonConnection", m_isButtonConnection);
    return true;
}
