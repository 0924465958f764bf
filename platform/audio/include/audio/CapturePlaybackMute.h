#pragma once

#include <QString>

namespace audio {

class AudioDevices;

// The laptop's playback endpoint, muted by the loopback capture while it shares (the room plays
// the sound). The capture mutes and unmutes through here, so that the process remembers what it
// muted: an exit or a crash while capturing must not leave the laptop silent.
namespace capture_mute {

// Mutes the default playback endpoint and remembers it; false (nothing remembered) on failure.
bool muteDefaultPlayback(AudioDevices& devices, QString* error = nullptr);
// Unmutes the endpoint remembered (the default one when none is) and forgets it.
bool unmutePlayback(AudioDevices& devices, QString* error = nullptr);
// The endpoint this process muted and has not unmuted yet ("" when none).
QString rememberedEndpoint();

// Exit path: unmutes what is still remembered, through a new connection to the sound server.
void restoreAtExit();
// Crash path, in the forked copy of the crashing process: unmutes what is remembered by running
// "pactl set-sink-mute <endpoint> 0" (no Qt, no sound-server library of the crashed process; the
// wait is bounded by 2000 ms). Does nothing when nothing is remembered.
void restoreAfterCrash();

} // namespace capture_mute
} // namespace audio
