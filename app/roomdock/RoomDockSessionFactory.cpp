#include "roomdock/NullRoomDockSession.h"
#include "roomdock/RoomDockSession.h"

#include <lol/lol.h>

namespace lpconference {

std::unique_ptr<RoomDockSession> createRoomDockSession(bool withDevices)
{
    if (withDevices)
        LOL_INFO << "[createRoomDockSession] No room-dock devices on this platform; using the null session.";
    return std::make_unique<NullRoomDockSession>();
}

} // namespace lpconference
