#pragma once

#include "content_source/audio/AudioDeviceMonitor.h"

#include <audio/audio.h>

#include <mutex>

namespace coreaudiocapture {

class StatusCallbackHandler;
class VolumeCallbackHandler;

// The monitor over one AudioDevices back end: endpoint notifications go through a
// StatusCallbackHandler, the watched microphone's mute notifications through a
// VolumeCallbackHandler, both into the monitor's callbacks, which remember the last default names
// and pass every event on. The microphone found at start stays watched after the default changed.
class AudioDeviceMonitorImp : public AudioDeviceMonitor, private audio::DeviceNotifications {
public:
    explicit AudioDeviceMonitorImp(std::shared_ptr<audio::AudioDevices> devices);
    ~AudioDeviceMonitorImp() override;

    void setCallback(std::function<void(AudioDeviceEvent)> callback) override;
    void startMonitoring() override;
    void stopMonitoring() override;

private:
    void onDeviceAdded(const audio::Endpoint& endpoint) override;
    void onDeviceRemoved(const audio::Endpoint& endpoint) override;
    void onDeviceStateChanged(const audio::Endpoint& endpoint, int state) override;
    void onDefaultDeviceChanged(int flow, const audio::Endpoint& endpoint) override;
    void onCaptureMuteNotify(bool muted) override;

    void onStatusEvent(AudioDeviceEvent event);
    void onVolumeEvent(AudioDeviceEvent event);
    void deliver(const AudioDeviceEvent& event);

    std::shared_ptr<audio::AudioDevices> m_devices;
    std::unique_ptr<StatusCallbackHandler> m_statusHandler;
    std::unique_ptr<VolumeCallbackHandler> m_volumeHandler;
    bool m_started = false;
    std::mutex m_mutex; // the callback and the two names; notifications come on another thread
    std::function<void(AudioDeviceEvent)> m_callback;
    QString m_inputDeviceName;
    QString m_outputDeviceName;
};

} // namespace coreaudiocapture
