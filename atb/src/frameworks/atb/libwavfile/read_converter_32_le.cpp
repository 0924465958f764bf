/*
 * Converts 32-bit little-endian integer samples, stepping four bytes per sample once samplesIn has
 * accepted the byte count.
 */
#include <atb/libwavfile/read_converter_32_le.h>

#include <atb/libwavfile/sample_arithmetic.h>

namespace atb::frameworks::wavfile {

uint64_t ReadConverter32Le::convert(const char* source, float* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Rounding to single precision can reach full scale: 2147483647 becomes exactly 1.0.
    for (uint64_t i = 0; i < count; ++i, p += 4)
        destination[i] = samples::int32ToFloat(samples::readInt32(p));
    return count;
}

uint64_t ReadConverter32Le::convert(const char* source, int16_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Keeps the upper 16 bits without rounding: 0x12345678 gives 0x1234.
    for (uint64_t i = 0; i < count; ++i, p += 4)
        destination[i] = int16_t(uint32_t(samples::readInt32(p)) >> 16);
    return count;
}

uint64_t ReadConverter32Le::convert(const char* source, int32_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Clears the lowest byte to leave a 24-bit sample in the upper three bytes: 0x12345678 gives
    // 0x12345600.
    for (uint64_t i = 0; i < count; ++i, p += 4)
        destination[i] = int32_t(uint32_t(samples::readInt32(p)) & 0xFFFFFF00u);
    return count;
}

} // namespace atb::frameworks::wavfile
