#include "roomdock/WindowsCamera.h"

#include <lol/lol.h>
#include <virtualcamera/virtualcamera.h>

namespace lpconference {

WindowsCamera::WindowsCamera(std::shared_ptr<virtualcamera::VideoInputs> inputs)
{
    if (!inputs)
        return;
    for (const auto& input : inputs->enumerate())
        if (input && isLumaportalDevice(*input) && getCameraDevice(input)) {
            m_found = true;
            break;
        }
}

WindowsCamera::~WindowsCamera()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_camera.reset();
}

bool WindowsCamera::isLumaportalDevice(virtualcamera::VideoInput& input)
{
    std::string name;
    if (!input.friendlyName(name)) {
        LOL_ERROR << "[WindowsCamera::isLumaportalDevice] failed to bind moniker property bag";
        return false;
    }
    if (name != kDeviceName)
        return false;
    LOL_INFO << "[WindowsCamera::isLumaportalDevice] Lumaportal Conference Camera found";
    return true;
}

bool WindowsCamera::getCameraDevice(const std::shared_ptr<virtualcamera::VideoInput>& input)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!input->bindFilter()) {
        LOL_ERROR << "[WindowsCamera::getCameraDevice] failed to bind camera filter object";
        return false;
    }
    if (!input->supportsSet(0)) {
        LOL_ERROR << "[WindowsCamera::getCameraDevice] Data property interface not available on Camera device";
        return false;
    }
    if (!input->hasControl()) {
        LOL_ERROR << "[WindowsCamera::getCameraDevice] failed to query camera control interface";
        return false;
    }
    m_camera = input;
    return true;
}

Device::RunningState WindowsCamera::getDeviceRunningState()
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock() || !m_found || !m_camera)
        return Device::Stopped;
    uint32_t state = 0;
    try {
        if (!m_camera->getProperty(1, state)) {
            LOL_ERROR << "[WindowsCamera::getDeviceRunningState] Failed to get device running state";
            return Device::Stopped;
        }
    } catch (...) {
        LOL_ERROR << "[WindowsCamera::getDeviceRunningState] Exception thrown on _cameraInterface->Get()";
        return Device::Stopped;
    }
    if (state == 3)
        return Device::Running;
    if (state == 2)
        return Device::Paused;
    return Device::Stopped;
}

// The camera pipeline's thread; no lock (the handle lives as long as the camera device).
void WindowsCamera::writeFrameData(const unsigned char* data, uint64_t length)
{
    if (m_camera)
        m_camera->setProperty(0, data, uint32_t(length));
}

} // namespace lpconference
