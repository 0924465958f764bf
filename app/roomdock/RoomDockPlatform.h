#pragma once

#include <chrono>
#include <memory>

namespace roomdockbus {
class RoomDockBus;
}

namespace lpconference {

// The platform ports of a working room-dock session: the bus driver and the timing of the wait
// for devices to appear. Empty ports take the default platform's.
struct RoomDockPlatform {
    std::shared_ptr<roomdockbus::RoomDockBus> bus;
    int creationAttempts = 60;
    std::chrono::milliseconds creationInterval{500};
};

} // namespace lpconference
