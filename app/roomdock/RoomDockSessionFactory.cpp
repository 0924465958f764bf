#include "roomdock/NullRoomDockSessionImpl.h"
#include "roomdock/RoomDockSession.h"

#include <lol/lol.h>

namespace lpconference {

std::unique_ptr<RoomDockSession> createRoomDockSession(int kind)
{
    if (kind == BusDevices || kind == ExternalDevices)
        LOL_INFO << "[createRoomDockSession] No room-dock device back end; using the null session.";
    else if (kind != NoDevices)
        LOL_WARNING << "[createRoomDockSession] Unknown device kind " << kind << "; using the null session.";
    return std::make_unique<NullRoomDockSessionImpl>();
}

} // namespace lpconference
