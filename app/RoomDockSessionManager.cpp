#include "RoomDockSessionManager.h"

namespace client {

void RoomDockSessionManager::registerCallbacks(const Callbacks& callbacks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.push_back(callbacks);
}

lpconference::RoomDockSession::Parameters RoomDockSessionManager::getSessionParameters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_parameters;
}

void RoomDockSessionManager::setSessionParameters(const lpconference::RoomDockSession::Parameters& parameters)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_parameters = parameters;
}

bool RoomDockSessionManager::isAppConferencingSupported() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_appConferencingSupported;
}

void RoomDockSessionManager::setAppConferencingSupported(bool supported)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_appConferencingSupported = supported;
}

// Callbacks run outside the lock: a record may call back into the manager.
std::vector<RoomDockSessionManager::Callbacks> RoomDockSessionManager::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callbacks;
}

void RoomDockSessionManager::deviceCreated(DeviceType type)
{
    for (const auto& c : snapshot())
        if (c.deviceCreated)
            c.deviceCreated(type);
}

void RoomDockSessionManager::deviceRemoved(DeviceType type)
{
    for (const auto& c : snapshot())
        if (c.deviceRemoved)
            c.deviceRemoved(type);
}

void RoomDockSessionManager::streamStarted(DeviceType type)
{
    for (const auto& c : snapshot())
        if (c.streamStarted)
            c.streamStarted(type);
}

void RoomDockSessionManager::streamStopped(DeviceType type)
{
    for (const auto& c : snapshot())
        if (c.streamStopped)
            c.streamStopped(type);
}

} // namespace client
