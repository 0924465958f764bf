/*
 * Matches a device name against a fixed text; nothing is remembered between calls, so the default
 * device's name is asked for each time.
 */
#include "upserver/audio/RoomSpeakerphone.h"

#include <audio/audio.h>

namespace upserver {

bool isRoomSpeakerphoneName(const QString& playbackDeviceName)
{
    return !playbackDeviceName.isEmpty() &&
           playbackDeviceName.contains(QLatin1String("Lumaportal Room Speakerphone"), Qt::CaseSensitive);
}

bool isDefaultPlaybackDeviceRoomSpeakerphone(audio::AudioDevices& devices)
{
    return isRoomSpeakerphoneName(devices.defaultPlaybackDeviceName());
}

} // namespace upserver
