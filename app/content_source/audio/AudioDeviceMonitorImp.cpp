#include "content_source/audio/AudioDeviceMonitorImp.h"

#include "content_source/audio/AudioDeviceQueries.h"
#include "content_source/audio/StatusCallbackHandler.h"
#include "content_source/audio/VolumeCallbackHandler.h"

#include <lol/lol.h>

namespace coreaudiocapture {

AudioDeviceMonitorImp::AudioDeviceMonitorImp(std::shared_ptr<audio::AudioDevices> devices)
    : m_devices(std::move(devices))
{
}

AudioDeviceMonitorImp::~AudioDeviceMonitorImp()
{
    stopMonitoring();
}

void AudioDeviceMonitorImp::setCallback(std::function<void(AudioDeviceEvent)> callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = std::move(callback);
}

void AudioDeviceMonitorImp::startMonitoring()
{
    if (m_started)
        return;
    // Asked before the lock: notifications take the sound system's lock first and this one second.
    const AudioDeviceQueries queries(m_devices);
    const QString input = queries.getDefaultDeviceName(audio::Capture);
    const QString output = queries.getDefaultDeviceName(audio::Render);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inputDeviceName = input;
        m_outputDeviceName = output;
    }
    if (!m_statusHandler)
        m_statusHandler = std::make_unique<StatusCallbackHandler>(
            [this](AudioDeviceEvent event) { onStatusEvent(std::move(event)); }, input, output);
    const audio::Endpoint microphone = m_devices->defaultDevice(audio::Capture);
    if (microphone.id.isEmpty())
        LOL_INFO << "[coreaudiocapture::AudioDeviceMonitorImp::startMonitorDefaultInputDevice] Failed to get default "
                    "audio device";
    else
        m_volumeHandler =
            std::make_unique<VolumeCallbackHandler>([this](AudioDeviceEvent event) { onVolumeEvent(std::move(event)); });
    m_started = m_devices->startNotifications(this, microphone.id);
}

void AudioDeviceMonitorImp::stopMonitoring()
{
    if (!m_started)
        return;
    m_devices->stopNotifications(); // no notification runs after this
    m_started = false;
    m_volumeHandler.reset();
    m_statusHandler.reset();
}

void AudioDeviceMonitorImp::onDeviceAdded(const audio::Endpoint& endpoint)
{
    m_statusHandler->onDeviceAdded(endpoint);
}

void AudioDeviceMonitorImp::onDeviceRemoved(const audio::Endpoint& endpoint)
{
    m_statusHandler->onDeviceRemoved(endpoint);
}

void AudioDeviceMonitorImp::onDeviceStateChanged(const audio::Endpoint& endpoint, int state)
{
    m_statusHandler->onDeviceStateChanged(endpoint, state);
}

void AudioDeviceMonitorImp::onDefaultDeviceChanged(int flow, const audio::Endpoint& endpoint)
{
    m_statusHandler->onDefaultDeviceChanged(flow, endpoint);
}

void AudioDeviceMonitorImp::onCaptureMuteNotify(bool muted)
{
    if (m_volumeHandler)
        m_volumeHandler->onNotify(muted);
}

void AudioDeviceMonitorImp::onStatusEvent(AudioDeviceEvent event)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_callback)
        return;
    if (event.eventType == 6 && event.deviceType == 1)
        m_inputDeviceName = event.deviceName;
    else if (event.eventType == 6 && event.deviceType == 2)
        m_outputDeviceName = event.deviceName;
    const auto callback = m_callback;
    lock.unlock();
    callback(event);
}

void AudioDeviceMonitorImp::onVolumeEvent(AudioDeviceEvent event)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_callback)
        return;
    event.deviceType = 1;
    event.deviceName = m_inputDeviceName;
    const auto callback = m_callback;
    lock.unlock();
    callback(event);
}

std::unique_ptr<AudioDeviceMonitor> createAudioDeviceMonitor(std::shared_ptr<audio::AudioDevices> devices)
{
    return std::make_unique<AudioDeviceMonitorImp>(devices ? std::move(devices) : audio::make_audio());
}

} // namespace coreaudiocapture
