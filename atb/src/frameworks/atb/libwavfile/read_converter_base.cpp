/*
 * Supplies the size check shared by the converters, the raw byte copy, and throwing defaults for
 * sample types that a subclass does not override.
 */
#include <atb/libwavfile/read_converter_base.h>

#include <zkt/libbase/check.h>

#include <cstring>

namespace atb::frameworks::wavfile {

uint64_t ReadConverterBase::samplesIn(uint64_t byteCount) const
{
    // The subclass defines the sample size. With 2-byte samples, 6 bytes give 3, 7 bytes throw and
    // 0 bytes give 0.
    const uint64_t size = getSizeInBytes(1);
    if (size == 0 || byteCount % size != 0)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Invalid size.");
    return byteCount / size;
}

uint64_t ReadConverterBase::convert(const char* source, char* destination, uint64_t byteCount) const
{
    const uint64_t samples = samplesIn(byteCount);
    // An empty copy skips memcpy, which must not be given null pointers even for zero bytes.
    if (byteCount > 0)
        std::memcpy(destination, source, byteCount);
    return samples;
}

uint64_t ReadConverterBase::convert(const char*, float*, uint64_t) const
{
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "No implementation Float implementation available.");
}

uint64_t ReadConverterBase::convert(const char*, int16_t*, uint64_t) const
{
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "No implementation Int16 implementation available.");
}

uint64_t ReadConverterBase::convert(const char*, int32_t*, uint64_t) const
{
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "No implementation Int24 implementation available.");
}

} // namespace atb::frameworks::wavfile
