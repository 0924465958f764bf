#pragma once

#include <memory>

namespace lpconference {

class AudioDevice;
class CameraDevice;
class Speakerphone;

// Builds a session's devices with their pipelines. A device that is not available yet (its
// virtual device has not appeared) is discarded by the caller and built again later.
class DeviceMaker {
public:
    virtual ~DeviceMaker() = default;
    virtual std::unique_ptr<AudioDevice> makeAudioDevice(std::shared_ptr<Speakerphone> speakerphone) = 0;
    virtual std::unique_ptr<CameraDevice> makeCameraDevice() = 0;
    // A new speakerphone on the virtual audio driver (the bus variant makes one per attempt).
    virtual std::shared_ptr<Speakerphone> makeSpeakerphone() = 0;
};

struct RoomDockPlatform;
// The devices of this platform: speakerphone, audio pipeline over DTLS, virtual camera.
std::unique_ptr<DeviceMaker> makeDeviceMaker(const RoomDockPlatform& platform);

} // namespace lpconference
