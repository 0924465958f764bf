#pragma once

#include <QString>

namespace audio {
class AudioDevices;
}

namespace upserver {

// The room dock's speakerphone: a playback endpoint whose friendly name contains "Lumaportal Room
// Speakerphone" (case-sensitive, anywhere in the name). An empty name is none.
bool isRoomSpeakerphoneName(const QString& playbackDeviceName);
bool isDefaultPlaybackDeviceRoomSpeakerphone(audio::AudioDevices& devices);

} // namespace upserver
