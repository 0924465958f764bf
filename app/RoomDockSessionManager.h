#pragma once

#include "roomdock/RoomDockSession.h"

#include <memory>
#include <mutex>
#include <vector>

namespace client {

// The connection's room-dock session as the client core sees it: registered callback records are
// all called when the session reports a device or stream event (from the session's thread, which
// may not be the GUI thread), and the session's current parameters. This part keeps the records and
// the parameters; the room-dock sessions themselves grow behind it. Thread-safe.
class RoomDockSessionManager {
public:
    using DeviceType = lpconference::RoomDockSession::DeviceType;
    using Callbacks = lpconference::RoomDockSession::Callbacks;

    void registerCallbacks(const Callbacks& callbacks);
    lpconference::RoomDockSession::Parameters getSessionParameters() const;
    void setSessionParameters(const lpconference::RoomDockSession::Parameters& parameters);
    bool isAppConferencingSupported() const;
    void setAppConferencingSupported(bool supported);

    // The session's reports: every registered record, in registration order (any thread).
    void deviceCreated(DeviceType type);
    void deviceRemoved(DeviceType type);
    void streamStarted(DeviceType type);
    void streamStopped(DeviceType type);

private:
    std::vector<Callbacks> snapshot() const;

    mutable std::mutex m_mutex;
    std::vector<Callbacks> m_callbacks;
    lpconference::RoomDockSession::Parameters m_parameters;
    bool m_appConferencingSupported = false;
};

} // namespace client
