#pragma once

#include "content_source/audio/AudioDeviceEvent.h"

#include <functional>
#include <mutex>

namespace coreaudiocapture {

// The watched microphone's mute notifications: an event only on an edge (the last state starts as
// not muted, so a first "not muted" sends nothing). The monitor fills in device type and name.
class VolumeCallbackHandler {
public:
    explicit VolumeCallbackHandler(std::function<void(AudioDeviceEvent)> callback);
    void onNotify(bool muted);

private:
    std::function<void(AudioDeviceEvent)> m_callback;
    std::mutex m_mutex;
    bool m_lastMuted = false;
};

} // namespace coreaudiocapture
