#pragma once

#include "roomdock/Device.h"
#include "roomdock/Pipeline.h"
#include "roomdock/RoomDockSession.h"

#include <atomic>
#include <memory>

namespace virtualcamera {
class VideoInputs;
}

namespace lpconference {

class PipelineRunner;
class Speakerphone;
class WindowsCamera;

// The virtual speakerphone joined to the audio pipeline: streams while an application has the
// speakerphone's stream active.
class WindowsAudioDevice : public AudioDevice {
public:
    WindowsAudioDevice(std::unique_ptr<Pipeline> pipeline, std::shared_ptr<Speakerphone> speakerphone);
    ~WindowsAudioDevice() override;

    bool isAvailable() override;
    void start(const DeviceParameters& parameters) override;
    void stop() override;
    void requestOwnership() override;
    std::chrono::milliseconds period() override;
    uint32_t bytesPerPeriod() override;
    // -32768 when muted; else 20 log10(volume) in 8.8 dB, clamped to [-32767, 0].
    int16_t level() override;
    AudioDeviceDiagnostics diagnostics() override;

    static int16_t levelOf(bool muted, float volume);

private:
    std::atomic<bool> m_running{false};
    std::unique_ptr<PipelineRunner> m_runner;
    std::shared_ptr<Speakerphone> m_speakerphone;
    Pipeline::AudioHooks m_hooks;
};

// The virtual camera joined to the camera pipeline: streams while an application has the camera
// running; received frames go into the virtual camera.
class WindowsCameraDevice : public CameraDevice {
public:
    WindowsCameraDevice(std::unique_ptr<Pipeline> pipeline, std::shared_ptr<virtualcamera::VideoInputs> inputs);
    ~WindowsCameraDevice() override;

    bool isAvailable() override;
    void start(const DeviceParameters& parameters) override;
    void stop() override;
    void requestOwnership() override;
    void writeFrameData(const unsigned char* data, uint64_t length) override;

private:
    std::atomic<bool> m_running{false};
    DeviceParameters m_parameters;
    std::unique_ptr<PipelineRunner> m_runner;
    std::unique_ptr<WindowsCamera> m_camera;
};

} // namespace lpconference
