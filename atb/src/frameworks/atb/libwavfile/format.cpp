/*
 * Turns a format code into display text; an unlisted code keeps its number, so 6 gives
 * "UNKOWN_FORMAT : 6".
 */
#include <atb/libwavfile/format.h>

namespace atb::frameworks::wavfile {

std::string formatCodeToString(uint32_t code)
{
    switch (code) {
    case FormatCode::WAVE_PCM: return "WAVE_PCM";
    case FormatCode::WAVE_IEEE_FLOAT: return "WAVE_IEEE_FLOAT";
    case FormatCode::WAVE_FORMAT_EXTENSIBLE: return "WAVE_FORMAT_EXTENSIBLE";
    default: return "UNKOWN_FORMAT : " + std::to_string(code);
    }
}

} // namespace atb::frameworks::wavfile
