#pragma once

#include "content_source/audio/AudioDeviceEvent.h"

#include <audio/audio.h>

#include <functional>
#include <mutex>

namespace coreaudiocapture {

// Turns the sound system's endpoint notifications into events: added, removed and state changes
// one for one; a new default only when the endpoint's name differs from the last one of that
// direction (the system may report one change several times).
class StatusCallbackHandler {
public:
    StatusCallbackHandler(std::function<void(AudioDeviceEvent)> callback, QString lastInputName,
                          QString lastOutputName);

    void onDeviceAdded(const audio::Endpoint& endpoint);
    void onDeviceRemoved(const audio::Endpoint& endpoint);
    // States of the sound system: 1 active, 2 disabled, 4 not present, 8 unplugged.
    void onDeviceStateChanged(const audio::Endpoint& endpoint, int state);
    // flow 1, 2, or any other value for both.
    void onDefaultDeviceChanged(int flow, const audio::Endpoint& endpoint);

private:
    void send(int type, const audio::Endpoint& endpoint);

    std::function<void(AudioDeviceEvent)> m_callback;
    std::mutex m_mutex; // the last names
    QString m_lastInputName;
    QString m_lastOutputName;
};

} // namespace coreaudiocapture
