#pragma once

#include "roomdock/Device.h"

#include <memory>
#include <mutex>

namespace virtualcamera {
class VideoInput;
class VideoInputs;
} // namespace virtualcamera

namespace lpconference {

// The client's handle on the virtual camera: found among the video inputs by its exact name and
// its settable data property; frame data written through property 0, running state read through
// property 1. The running-state query never waits for the mutex (the watcher thread asks it while
// the camera may be being set up).
class WindowsCamera {
public:
    static constexpr const char* kDeviceName = "Lumaportal Room Camera";

    explicit WindowsCamera(std::shared_ptr<virtualcamera::VideoInputs> inputs);
    ~WindowsCamera();

    bool found() const { return m_found; }
    Device::RunningState getDeviceRunningState();
    void writeFrameData(const unsigned char* data, uint64_t length);

private:
    bool isLumaportalDevice(virtualcamera::VideoInput& input);
    bool getCameraDevice(const std::shared_ptr<virtualcamera::VideoInput>& input);

    std::mutex m_mutex;
    std::shared_ptr<virtualcamera::VideoInput> m_camera; // with a settable data property
    bool m_found = false;
};

} // namespace lpconference
