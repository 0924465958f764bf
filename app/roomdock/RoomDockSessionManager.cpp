#include "roomdock/RoomDockSessionManager.h"

namespace client {

RoomDockSessionManager::RoomDockSessionManager(lpconference::RoomDockSession* session, float minimumDelay)
    : m_session(session)
{
    initialRoomDockCallbackRelay();
    if (m_session && minimumDelay >= 0.0f)
        m_session->setMinimumDelay(minimumDelay);
}

void RoomDockSessionManager::initialRoomDockCallbackRelay()
{
    if (!m_session)
        return;
    const std::weak_ptr<Listeners> weak = m_listeners;
    auto relay = [weak](std::function<void(DeviceType)> Callbacks::*which) {
        return [weak, which](DeviceType type) {
            if (const auto listeners = weak.lock())
                listeners->relay(which, type);
        };
    };
    Callbacks relays;
    relays.deviceCreated = relay(&Callbacks::deviceCreated);
    relays.deviceRemoved = relay(&Callbacks::deviceRemoved);
    relays.streamStarted = relay(&Callbacks::streamStarted);
    relays.streamStopped = relay(&Callbacks::streamStopped);
    m_session->setCallbacks(relays);
}

void RoomDockSessionManager::Listeners::relay(std::function<void(DeviceType)> Callbacks::*which, DeviceType type)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const Callbacks& record : records)
        if (record.*which)
            (record.*which)(type);
}

void RoomDockSessionManager::registerCallbacks(const Callbacks& callbacks)
{
    std::lock_guard<std::mutex> lock(m_listeners->mutex);
    m_listeners->records.push_back(callbacks);
}

lpconference::RoomDockSession::PeripheralInfo RoomDockSessionManager::getPeripheralInfo() const
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    return m_session ? m_session->getPeripheralInfo() : lpconference::RoomDockSession::PeripheralInfo();
}

bool RoomDockSessionManager::isAppConferencingSupported() const
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    return m_session && m_session->isAppConferencingSupported();
}

void RoomDockSessionManager::detachSession()
{
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    m_session = nullptr;
}

void RoomDockSessionManager::deviceCreated(DeviceType type) { m_listeners->relay(&Callbacks::deviceCreated, type); }
void RoomDockSessionManager::deviceRemoved(DeviceType type) { m_listeners->relay(&Callbacks::deviceRemoved, type); }
void RoomDockSessionManager::streamStarted(DeviceType type) { m_listeners->relay(&Callbacks::streamStarted, type); }
void RoomDockSessionManager::streamStopped(DeviceType type) { m_listeners->relay(&Callbacks::streamStopped, type); }

} // namespace client
