/*
 * Packs samples as three-byte integers by bringing each input type to a 32-bit word with the
 * sample in its upper bytes, which writeInt24Word then stores.
 */
#include <atb/libwavfile/write_converter_24_le.h>

#include <atb/libwavfile/sample_arithmetic.h>

namespace atb::frameworks::wavfile {

uint64_t WriteConverter24Le::convert(const float* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 3)
        samples::writeInt24Word(p, samples::floatToInt32(source[i]));
    return sampleCount * 3;
}

// Widening moves the 16 bits to the top of the word: 0x1234 becomes 0x12340000. The cast to
// uint16_t comes before the one to uint32_t so that a negative sample is not sign-extended, and
// the shift stays unsigned.
uint64_t WriteConverter24Le::convert(const int16_t* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 3)
        samples::writeInt24Word(p, int32_t(uint32_t(uint16_t(source[i])) << 16));
    return sampleCount * 3;
}

uint64_t WriteConverter24Le::convert(const int32_t* source, char* destination, uint64_t sampleCount) const
{
    char* p = destination;
    for (uint64_t i = 0; i < sampleCount; ++i, p += 3)
        samples::writeInt24Word(p, source[i]);
    return sampleCount * 3;
}

} // namespace atb::frameworks::wavfile
