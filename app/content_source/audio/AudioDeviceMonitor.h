#pragma once

#include "content_source/audio/AudioDeviceEvent.h"

#include <functional>
#include <memory>

namespace audio {
class AudioDevices;
}

namespace coreaudiocapture {

// Reports endpoints that appear, disappear, change state or become the default, and mute changes
// of the default microphone found when monitoring starts, to one callback. The callback runs on
// the sound system's thread and must be safe to call from any thread.
class AudioDeviceMonitor {
public:
    virtual ~AudioDeviceMonitor() = default;
    virtual void setCallback(std::function<void(AudioDeviceEvent)> callback) = 0;
    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
};

// A monitor over its own connection to the sound system (`devices`; the system's when null).
std::unique_ptr<AudioDeviceMonitor> createAudioDeviceMonitor(std::shared_ptr<audio::AudioDevices> devices = nullptr);

} // namespace coreaudiocapture
