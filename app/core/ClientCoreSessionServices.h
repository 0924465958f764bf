#pragma once

#include <functional>
#include <memory>

class BaseUnitConnectionThread;
namespace upserver {
class HostRoleControl;
}
namespace client {
class ContentView;
class RoomDockSessionManager;
class SecondContentControl;
}

// The per-connection services the established session offers the client core: the host-role
// control (unified protocol only), the room-dock session manager, the second-content control and
// the content view. Any of them may be missing. The core asks for them with the connection thread
// they belong to, so a thread's services never reach another connection.
struct ClientCoreSessionServices {
    std::shared_ptr<upserver::HostRoleControl> hostRoleControl;
    std::shared_ptr<client::RoomDockSessionManager> roomDockSessionManager;
    std::shared_ptr<client::SecondContentControl> secondContentControl;
    std::shared_ptr<client::ContentView> contentView;
};

using ClientCoreSessionLookup = std::function<ClientCoreSessionServices(BaseUnitConnectionThread* thread)>;
