/*
 * Converts packed 24-bit little-endian samples, stepping three bytes per sample once samplesIn has
 * accepted the byte count.
 */
#include <atb/libwavfile/read_converter_24_le.h>

#include <atb/libwavfile/sample_arithmetic.h>

namespace atb::frameworks::wavfile {

uint64_t ReadConverter24Le::convert(const char* source, float* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // The word holds the sample times 256, so the 32-bit scale fits: 0x400000 becomes 0x40000000
    // and then 0.5.
    for (uint64_t i = 0; i < count; ++i, p += 3)
        destination[i] = samples::int32ToFloat(samples::readInt24Word(p));
    return count;
}

uint64_t ReadConverter24Le::convert(const char* source, int16_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Starting at p + 1 skips the lowest byte, which truncates without rounding: 0x123456 gives
    // 0x1234.
    for (uint64_t i = 0; i < count; ++i, p += 3)
        destination[i] = samples::readInt16(p + 1);
    return count;
}

uint64_t ReadConverter24Le::convert(const char* source, int32_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    for (uint64_t i = 0; i < count; ++i, p += 3)
        destination[i] = samples::readInt24Word(p);
    return count;
}

} // namespace atb::frameworks::wavfile
