#pragma once

#include "roomdock/RoomDockSession.h"

#include <memory>
#include <mutex>
#include <vector>

namespace client {

// The connection's room-dock state as the client sees it. A room-dock session takes one set of
// event callbacks; the manager installs its relays there once and fans every event out to the
// registered records, in registration order, one at a time under its lock. It owns no session.
// The relays hold the listener list weakly: a session that outlives a replaced manager reports
// into nothing.
class RoomDockSessionManager {
public:
    using DeviceType = lpconference::RoomDockSession::DeviceType;
    using Callbacks = lpconference::RoomDockSession::Callbacks;

    // Installs the relays in `session` (may be null: events only through the methods below) and
    // passes a minimum delay of zero or more to it; a negative one keeps the session's default.
    RoomDockSessionManager(lpconference::RoomDockSession* session, float minimumDelay);
    RoomDockSessionManager() : RoomDockSessionManager(nullptr, -1.0f) {}

    // A listener must not register from inside a callback (the lock is not recursive).
    void registerCallbacks(const Callbacks& callbacks);
    // The session's peripheral information; an empty record without a session.
    lpconference::RoomDockSession::PeripheralInfo getPeripheralInfo() const;
    bool isAppConferencingSupported() const;
    // The owner calls this before it deletes the session: later queries answer empty, and a query
    // in progress is waited for. Events already relayed keep reaching the listeners.
    void detachSession();

    // The relays: every registered record's callback for the event (any thread).
    void deviceCreated(DeviceType type);
    void deviceRemoved(DeviceType type);
    void streamStarted(DeviceType type);
    void streamStopped(DeviceType type);

private:
    struct Listeners {
        std::mutex mutex;
        std::vector<Callbacks> records;
        void relay(std::function<void(DeviceType)> Callbacks::*which, DeviceType type);
    };
    void initialRoomDockCallbackRelay();

    mutable std::mutex m_sessionMutex;
    lpconference::RoomDockSession* m_session = nullptr;
    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
};

} // namespace client
