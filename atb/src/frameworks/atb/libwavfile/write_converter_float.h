/*
 * Declares the converter for float output; the using-declaration keeps the base's raw byte copy
 * callable, since the overrides below would otherwise hide it.
 */
#pragma once

#include <atb/libwavfile/write_converter_base.h>

namespace atb::frameworks::wavfile {

// Writes IEEE float samples (4 bytes each, little-endian).
class WriteConverterFloat : public WriteConverterBase {
public:
    using WriteConverterBase::convert;
    // Must agree with what convert returns: 480 samples take 1920 bytes.
    uint64_t getSizeInBytes(uint64_t numberOfSamples) const override { return numberOfSamples * 4; }
    uint64_t convert(const float* source, char* destination, uint64_t sampleCount) const override;
    uint64_t convert(const int16_t* source, char* destination, uint64_t sampleCount) const override;
    uint64_t convert(const int32_t* source, char* destination, uint64_t sampleCount) const override;
};

} // namespace atb::frameworks::wavfile
