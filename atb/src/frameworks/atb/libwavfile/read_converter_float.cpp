/*
 * Converts 32-bit IEEE float samples, stepping four bytes per sample once samplesIn has accepted
 * the byte count.
 */
#include <atb/libwavfile/read_converter_float.h>

#include <atb/libwavfile/sample_arithmetic.h>

namespace atb::frameworks::wavfile {

uint64_t ReadConverterFloat::convert(const char* source, float* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Values are not clamped here, so samples beyond full scale reach the caller as stored.
    for (uint64_t i = 0; i < count; ++i, p += 4)
        destination[i] = samples::readFloat(p);
    return count;
}

uint64_t ReadConverterFloat::convert(const char* source, int16_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Clamps and truncates: 0.5 gives 16384 and 1.5 gives 32767.
    for (uint64_t i = 0; i < count; ++i, p += 4)
        destination[i] = samples::floatToInt16(samples::readFloat(p));
    return count;
}

uint64_t ReadConverterFloat::convert(const char* source, int32_t* destination, uint64_t byteCount) const
{
    const uint64_t count = samplesIn(byteCount);
    const char* p = source;
    // Same rule at 32-bit scale: 0.5 gives 1073741824 and 1.0 gives 2147483647.
    for (uint64_t i = 0; i < count; ++i, p += 4)
        destination[i] = samples::floatToInt32(samples::readFloat(p));
    return count;
}

} // namespace atb::frameworks::wavfile
