/*
 * Supplies the raw byte copy that converters inherit, and throwing defaults for the sample types
 * that a derived converter does not override.
 */
#include <atb/libwavfile/write_converter_base.h>

#include <zkt/libbase/check.h>

#include <cstring>

namespace atb::frameworks::wavfile {

uint64_t WriteConverterBase::convert(const char* source, char* destination, uint64_t byteCount) const
{
    // memcpy requires valid pointers even for a size of zero, so an empty copy skips the call.
    if (byteCount > 0)
        std::memcpy(destination, source, byteCount);
    return byteCount;
}

uint64_t WriteConverterBase::convert(const float*, char*, uint64_t) const
{
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "No implementation for Float available.");
}

uint64_t WriteConverterBase::convert(const int16_t*, char*, uint64_t) const
{
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "No implementation for Int16 available.");
}

// The message says Int24 because the int32_t words carry 24-bit samples.
uint64_t WriteConverterBase::convert(const int32_t*, char*, uint64_t) const
{
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "No implementation for Int24 available.");
}

} // namespace atb::frameworks::wavfile
