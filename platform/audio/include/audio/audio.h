#pragma once

#include <QString>

#include <memory>

namespace audio {

// The system's audio endpoints as the session asks about them.
class AudioDevices {
public:
    virtual ~AudioDevices() = default;
    // Friendly name of the default playback endpoint (console role); empty when there is none or
    // it cannot be read.
    virtual QString defaultPlaybackDeviceName() = 0;
};

// The Linux back end: the sound server's default sink (PulseAudio or PipeWire through pactl), its
// description as the friendly name. Without a sound server the name is empty.
std::unique_ptr<AudioDevices> make_audio();

} // namespace audio
