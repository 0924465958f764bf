/*
 * Stores samples as four-byte floats, turning integer input into floats first through the samples
 * helpers.
 */
#include <atb/libwavfile/write_converter_float.h>

#include <atb/libwavfile/sample_arithmetic.h>

namespace atb::frameworks::wavfile {

// Nothing here scales or clamps the value before writeFloat, so a sample beyond full scale is not
// limited by this method.
uint64_t WriteConverterFloat::convert(const float* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 4)
        samples::writeFloat(p, source[i]);
    return sampleCount * 4;
}

// Source and destination advance at different rates: 2 bytes are read and 4 written per sample, so
// the output needs twice the room of the input.
uint64_t WriteConverterFloat::convert(const int16_t* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 4)
        samples::writeFloat(p, samples::int16ToFloat(source[i]));
    return sampleCount * 4;
}

uint64_t WriteConverterFloat::convert(const int32_t* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 4)
        samples::writeFloat(p, samples::int32ToFloat(source[i]));
    return sampleCount * 4;
}

} // namespace atb::frameworks::wavfile
