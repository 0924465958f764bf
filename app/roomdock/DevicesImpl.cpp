#include "roomdock/DevicesImpl.h"

#include "roomdock/Device.h"
#include "roomdock/DeviceMaker.h"
#include "roomdock/SessionDevices.h"

#include <lol/lol.h>

namespace lpconference {

using DeviceType = RoomDockSession::DeviceType;

DevicesImpl::DevicesImpl(std::unique_ptr<SessionDevices> sessionDevices, std::unique_ptr<DeviceMaker> maker,
                         Timing timing)
    : m_sessionDevices(std::move(sessionDevices)), m_maker(std::move(maker)), m_timing(timing)
{
}

DevicesImpl::~DevicesImpl()
{
    removeDevices();
    m_sessionDevices.reset();
}

bool DevicesImpl::createDevicesIfNeeded(const RoomDockSession::PeripheralInfo& info)
{
    if (m_audio || m_camera)
        return true;
    bool wantAudio = info.speakerConnected || info.microphoneConnected;
    bool wantCamera = info.cameraConnected;
    if (!wantAudio && !wantCamera)
        return false;
    if (wantCamera && !m_sessionDevices->plugInCamera()) {
        LOL_ERROR << "[DevicesImpl::createDevices] Failed to load video device into bus";
        wantCamera = false;
    }
    if (wantAudio && !m_sessionDevices->plugInAudio()) {
        LOL_ERROR << "[DevicesImpl::createDevices] Failed to load audio device into bus";
        wantAudio = false;
    }
    m_creating = true;
    for (int attempt = 0; attempt < m_timing.attempts && m_creating; ++attempt) {
        if (wantAudio && !m_audio)
            tryAudioDevice(info);
        if (wantCamera && !m_camera)
            tryCameraDevice(info);
        if ((!wantAudio || m_audio) && (!wantCamera || m_camera))
            break;
        std::unique_lock<std::mutex> lock(m_waitMutex);
        m_waitChanged.wait_for(lock, m_timing.interval, [this] { return !m_creating; });
    }
    m_creating = false;
    m_info = info;
    return m_audio || m_camera;
}

bool DevicesImpl::tryAudioDevice(const RoomDockSession::PeripheralInfo& info)
{
    std::shared_ptr<Speakerphone> speakerphone = m_sessionDevices->createSpeakerphone();
    if (!speakerphone || !m_maker)
        return false;
    std::unique_ptr<AudioDevice> device = m_maker->makeAudioDevice(std::move(speakerphone));
    if (!device || !device->isAvailable())
        return false;
    m_audio = std::move(device);
    if (info.callbacks.deviceCreated)
        info.callbacks.deviceCreated(DeviceType::Speakerphone);
    return true;
}

bool DevicesImpl::tryCameraDevice(const RoomDockSession::PeripheralInfo& info)
{
    if (!m_maker)
        return false;
    std::unique_ptr<CameraDevice> device = m_maker->makeCameraDevice();
    if (!device || !device->isAvailable())
        return false;
    m_camera = std::move(device);
    if (info.callbacks.deviceCreated)
        info.callbacks.deviceCreated(DeviceType::Camera);
    return true;
}

void DevicesImpl::cancelCreation()
{
    {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_creating = false;
    }
    m_waitChanged.notify_all();
}

void DevicesImpl::removeDevices()
{
    cancelCreation();
    stop();
    if (m_audio || m_camera) {
        m_sessionDevices->unplugAll();
        if (m_audio && m_info.callbacks.deviceRemoved)
            m_info.callbacks.deviceRemoved(DeviceType::Speakerphone);
        if (m_camera && m_info.callbacks.deviceRemoved)
            m_info.callbacks.deviceRemoved(DeviceType::Camera);
    }
    m_camera.reset();
    m_audio.reset();
    m_info = RoomDockSession::PeripheralInfo();
}

void DevicesImpl::start(const DeviceParameters& parameters)
{
    if (m_audio)
        m_audio->start(parameters);
    if (m_camera)
        m_camera->start(parameters);
}

void DevicesImpl::stop()
{
    if (m_audio)
        m_audio->stop();
    if (m_camera)
        m_camera->stop();
}

bool DevicesImpl::isSupported() { return m_sessionDevices->isBusAvailable(); }

bool DevicesImpl::loadAudioDevice() { return m_sessionDevices->plugInAudio(); }

void DevicesImpl::registerSpeakerphone(std::shared_ptr<Speakerphone> speakerphone)
{
    m_sessionDevices->registerExternalSpeakerphone(std::move(speakerphone));
}

void DevicesImpl::requestOwnership()
{
    if (m_camera)
        m_camera->requestOwnership();
    if (m_audio)
        m_audio->requestOwnership();
}

} // namespace lpconference
