#pragma once

#include <chrono>
#include <memory>

namespace roomdockbus {
class RoomDockBus;
}
namespace virtualaudio {
class AudioSystem;
}
namespace virtualcamera {
class VideoInputs;
}

namespace lpconference {

// The platform ports of a working room-dock session: the bus driver, the virtual audio driver, the
// video inputs and the timing of the wait for devices to appear. Empty ports take the default
// platform's (which has none of the drivers).
struct RoomDockPlatform {
    std::shared_ptr<roomdockbus::RoomDockBus> bus;
    std::shared_ptr<virtualaudio::AudioSystem> audio;
    std::shared_ptr<virtualcamera::VideoInputs> cameras;
    int creationAttempts = 60;
    std::chrono::milliseconds creationInterval{500};
};

} // namespace lpconference
