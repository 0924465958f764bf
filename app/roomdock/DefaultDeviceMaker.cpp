#include "roomdock/Device.h"
#include "roomdock/DeviceMaker.h"
#include "roomdock/RoomDockPlatform.h"
#include "roomdock/Speakerphone.h"

namespace lpconference {

namespace {

// No virtual devices on this platform yet: nothing ever becomes available.
class NoDeviceMaker : public DeviceMaker {
public:
    std::unique_ptr<AudioDevice> makeAudioDevice(std::shared_ptr<Speakerphone>) override { return nullptr; }
    std::unique_ptr<CameraDevice> makeCameraDevice() override { return nullptr; }
    std::shared_ptr<Speakerphone> makeSpeakerphone() override { return nullptr; }
};

} // namespace

std::unique_ptr<DeviceMaker> makeDeviceMaker(const RoomDockPlatform&) { return std::make_unique<NoDeviceMaker>(); }

} // namespace lpconference
