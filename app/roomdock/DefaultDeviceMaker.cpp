#include "roomdock/AudioPipeline.h"
#include "roomdock/BunitaConnectionWrapper.h"
#include "roomdock/CameraPipeline.h"
#include "roomdock/DeviceMaker.h"
#include "roomdock/RoomDockPlatform.h"
#include "roomdock/WindowsDevices.h"
#include "roomdock/WindowsSpeakerphone.h"

#include <virtualaudio/virtualaudio.h>
#include <virtualcamera/virtualcamera.h>

namespace lpconference {

namespace {

// The devices on this platform's virtual drivers: the speakerphone on the virtual audio driver
// with the audio pipeline over DTLS, the virtual camera with the camera pipeline.
class PlatformDeviceMaker : public DeviceMaker {
public:
    explicit PlatformDeviceMaker(const RoomDockPlatform& platform)
        : m_audio(platform.audio ? platform.audio : std::shared_ptr<virtualaudio::AudioSystem>(
                                                        virtualaudio::make_virtualaudio())),
          m_cameras(platform.cameras ? platform.cameras : std::shared_ptr<virtualcamera::VideoInputs>(
                                                              virtualcamera::make_virtualcamera()))
    {
    }
    std::unique_ptr<AudioDevice> makeAudioDevice(std::shared_ptr<Speakerphone> speakerphone) override
    {
        return std::make_unique<WindowsAudioDevice>(
            std::make_unique<AudioPipeline>(std::make_unique<BunitaConnectionWrapper>()), std::move(speakerphone));
    }
    std::unique_ptr<CameraDevice> makeCameraDevice() override
    {
        return std::make_unique<WindowsCameraDevice>(std::make_unique<CameraPipeline>(), m_cameras);
    }
    std::shared_ptr<Speakerphone> makeSpeakerphone() override
    {
        return std::make_shared<WindowsSpeakerphone>(m_audio);
    }

private:
    std::shared_ptr<virtualaudio::AudioSystem> m_audio;
    std::shared_ptr<virtualcamera::VideoInputs> m_cameras;
};

} // namespace

std::unique_ptr<DeviceMaker> makeDeviceMaker(const RoomDockPlatform& platform)
{
    return std::make_unique<PlatformDeviceMaker>(platform);
}

} // namespace lpconference
