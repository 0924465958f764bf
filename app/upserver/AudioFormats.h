#pragma once

#include <QMetaType>

#include <cstdint>
#include <vector>

// The client's audio format numbers; equal to the control protocol's numbers for the same names.
namespace EDSCommon {
enum AudioFormat : int { None = 0, Opus = 1, LPCM = 2, ADPCM = 3, Classic = 4, Unknown = 5 };
}

namespace upserver {

// What an audio grabber delivers, handed unchanged to the source set-up of the first content.
struct AudioGrabberFormat {
    int32_t audioConfigEnabled = 0; // non-zero: audio is sent
    int32_t audioSampleRate = 0;    // Hz
    int32_t audioChannelAmount = 0;
    int32_t audioFormat = EDSCommon::Unknown;
};

} // namespace upserver

// Both directions through one table of the five known pairs; anything else is logged and becomes 5.
int convertAudioFormatCommonToUP(int commonFormat);
EDSCommon::AudioFormat convertAudioFormatUPToCommon(int protocolFormat);

Q_DECLARE_METATYPE(EDSCommon::AudioFormat)
Q_DECLARE_METATYPE(std::vector<EDSCommon::AudioFormat>)
