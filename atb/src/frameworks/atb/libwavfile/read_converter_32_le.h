/*
 * Declares the converter for 32-bit integer samples; the using declaration keeps the inherited raw
 * byte copy visible beside the three overrides.
 */
#pragma once

#include <atb/libwavfile/read_converter_base.h>

namespace atb::frameworks::wavfile {

// Reads 32-bit integer samples (4 bytes each, little-endian).
class ReadConverter32Le : public ReadConverterBase {
public:
    using ReadConverterBase::convert;
    // samplesIn divides by this size, so it must match the step of the conversion loops.
    uint64_t getSizeInBytes(uint64_t numberOfSamples) const override { return numberOfSamples * 4; }
    uint64_t convert(const char* source, float* destination, uint64_t byteCount) const override;
    uint64_t convert(const char* source, int16_t* destination, uint64_t byteCount) const override;
    uint64_t convert(const char* source, int32_t* destination, uint64_t byteCount) const override;
};

} // namespace atb::frameworks::wavfile
