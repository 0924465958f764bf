/*
 * Maps a format code and sample width to a newly made converter, or throws when the pair has none.
 */
#include <atb/libwavfile/write_converter_factory.h>

#include <atb/libwavfile/write_converter_16_le.h>
#include <atb/libwavfile/write_converter_24_le.h>
#include <atb/libwavfile/write_converter_float.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::wavfile {

// Code and width must both match: PCM with 32 bits, or float with 64, falls through to the throw.
// The function does not return null, so callers need no check for it.
std::shared_ptr<WriteConverterBase> WriteConverterFactory::generate(FormatCode::Value code, unsigned short bitsPerSample)
{
    if (code == FormatCode::WAVE_IEEE_FLOAT && bitsPerSample == 32)
        return std::make_shared<WriteConverterFloat>();
    if (code == FormatCode::WAVE_PCM && bitsPerSample == 16)
        return std::make_shared<WriteConverter16Le>();
    if (code == FormatCode::WAVE_PCM && bitsPerSample == 24)
        return std::make_shared<WriteConverter24Le>();
    ZKT_THROW(zkt::frameworks::base::InvalidArgument, "No appropriate write converter implementation available");
}

} // namespace atb::frameworks::wavfile
