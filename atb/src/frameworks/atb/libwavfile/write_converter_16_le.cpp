/*
 * Packs samples as two-byte integers: floats go through floatToInt16, 16-bit input is stored
 * unscaled, and 32-bit words keep their upper half.
 */
#include <atb/libwavfile/write_converter_16_le.h>

#include <atb/libwavfile/sample_arithmetic.h>

namespace atb::frameworks::wavfile {

uint64_t WriteConverter16Le::convert(const float* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 2)
        samples::writeInt16(p, samples::floatToInt16(source[i]));
    return sampleCount * 2;
}

uint64_t WriteConverter16Le::convert(const int16_t* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 2)
        samples::writeInt16(p, source[i]);
    return sampleCount * 2;
}

// The low 16 bits are dropped without rounding: the 24-bit sample 0x123456, held as the word
// 0x12345600, is written as 0x1234. The shift is done unsigned, so no sign bits are drawn in.
uint64_t WriteConverter16Le::convert(const int32_t* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 2)
        samples::writeInt16(p, int16_t(uint32_t(source[i]) >> 16));
    return sampleCount * 2;
}

} // namespace atb::frameworks::wavfile
