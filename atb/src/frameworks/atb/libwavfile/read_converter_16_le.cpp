/*
 * Converts 16-bit little-endian samples to float, 16-bit or left-aligned 32-bit values. Each
 * overload has samplesIn reject a partial sample first, then steps two bytes per sample.
 */
#include <atb/libwavfile/read_converter_16_le.h>

#include <atb/libwavfile/sample_arithmetic.h>

namespace atb::frameworks::wavfile {

uint64_t ReadConverter16Le::convert(const char* source, float* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    for (uint64_t i = 0; i < count; ++i, p += 2)
        destination[i] = samples::int16ToFloat(samples::readInt16(p));
    return count;
}

uint64_t ReadConverter16Le::convert(const char* source, int16_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    for (uint64_t i = 0; i < count; ++i, p += 2)
        destination[i] = samples::readInt16(p);
    return count;
}

uint64_t ReadConverter16Le::convert(const char* source, int32_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Going through unsigned types avoids shifting a negative value. The sample lands in the upper
    // half with zeros below: -1 is 0xFFFF and becomes 0xFFFF0000, or -65536.
    for (uint64_t i = 0; i < count; ++i, p += 2)
        destination[i] = int32_t(uint32_t(uint16_t(samples::readInt16(p))) << 16);
    return count;
}

} // namespace atb::frameworks::wavfile
