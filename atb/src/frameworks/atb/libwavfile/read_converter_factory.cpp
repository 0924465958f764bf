/*
 * Chooses the converter that matches a file's format code, bit depth and sub-format. The two
 * helpers return null for an unsupported depth, and generate turns every miss into one exception,
 * so callers never receive a null pointer.
 */
#include <atb/libwavfile/read_converter_factory.h>

#include <atb/libwavfile/g_uuid.h>
#include <atb/libwavfile/read_converter_16_le.h>
#include <atb/libwavfile/read_converter_24_le.h>
#include <atb/libwavfile/read_converter_32_le.h>
#include <atb/libwavfile/read_converter_float.h>

#include <zkt/libbase/check.h>

namespace atb::frameworks::wavfile {

namespace {

std::shared_ptr<ReadConverterBase> pcm(unsigned short bits)
{
    switch (bits) {
    case 16: return std::make_shared<ReadConverter16Le>();
    case 24: return std::make_shared<ReadConverter24Le>();
    case 32: return std::make_shared<ReadConverter32Le>();
    default: return nullptr;
    }
}

std::shared_ptr<ReadConverterBase> ieeeFloat(unsigned short bits)
{
    return bits == 32 ? std::make_shared<ReadConverterFloat>() : nullptr;
}

} // namespace

std::shared_ptr<ReadConverterBase> ReadConverterFactory::generate(FormatCode::Value code, unsigned short bitsPerSample,
                                                                  const GUuid& subFormat)
{
    std::shared_ptr<ReadConverterBase> converter;
    // The sub-format counts only for the extensible code; the plain codes ignore it. An extensible
    // 32-bit format therefore yields the integer or the float converter depending on its GUID.
    if (code == FormatCode::WAVE_IEEE_FLOAT)
        converter = ieeeFloat(bitsPerSample);
    else if (code == FormatCode::WAVE_PCM)
        converter = pcm(bitsPerSample);
    else if (code == FormatCode::WAVE_FORMAT_EXTENSIBLE && subFormat == c_subFormatPcm)
        converter = pcm(bitsPerSample);
    else if (code == FormatCode::WAVE_FORMAT_EXTENSIBLE && subFormat == c_subFormatIeeeFloat)
        converter = ieeeFloat(bitsPerSample);
    // Reached with null for an unknown code, an unknown sub-format or a depth such as 8 bits.
    if (!converter)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "No appropriate read converter implementation available");
    return converter;
}

} // namespace atb::frameworks::wavfile
