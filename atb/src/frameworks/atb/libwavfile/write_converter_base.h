#pragma once

#include <cstdint>

namespace atb::frameworks::wavfile {

// Turns the caller's samples (floats, 16-bit integers, 24-bit integers in the upper three bytes
// of a 32-bit word) into little-endian file bytes. A conversion takes a sample count and returns
// the number of bytes written. Overlap and null pointers are not checked.
class WriteConverterBase {
public:
    virtual ~WriteConverterBase() = default;
    virtual uint64_t getSizeInBytes(uint64_t numberOfSamples) const = 0;
    // Raw copy of byteCount bytes.
    virtual uint64_t convert(const char* source, char* destination, uint64_t byteCount) const;
    // The base versions throw RuntimeError "No implementation for <kind> available.".
    virtual uint64_t convert(const float* source, char* destination, uint64_t sampleCount) const;
    virtual uint64_t convert(const int16_t* source, char* destination, uint64_t sampleCount) const;
    virtual uint64_t convert(const int32_t* source, char* destination, uint64_t sampleCount) const;
};

} // namespace atb::frameworks::wavfile
