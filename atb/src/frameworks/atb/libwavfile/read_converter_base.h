#pragma once

#include <cstdint>

namespace atb::frameworks::wavfile {

// Turns the little-endian sample bytes of a data chunk into the caller's samples: 32-bit floats
// (full scale -1 .. 1), 16-bit integers, or 24-bit integers in the upper three bytes of a 32-bit
// word. A conversion takes a byte count that must be a whole number of samples (InvalidArgument
// "Invalid size.") and returns the number of samples written. Overlap and null pointers are not
// checked; the destination must hold the result.
class ReadConverterBase {
public:
    virtual ~ReadConverterBase() = default;
    virtual uint64_t getSizeInBytes(uint64_t numberOfSamples) const = 0;
    // Raw copy of the bytes.
    virtual uint64_t convert(const char* source, char* destination, uint64_t byteCount) const;
    // The base versions throw RuntimeError "No implementation <kind> implementation available.".
    virtual uint64_t convert(const char* source, float* destination, uint64_t byteCount) const;
    virtual uint64_t convert(const char* source, int16_t* destination, uint64_t byteCount) const;
    virtual uint64_t convert(const char* source, int32_t* destination, uint64_t byteCount) const;

protected:
    // InvalidArgument "Invalid size." unless byteCount is a whole number of samples; returns it.
    uint64_t samplesIn(uint64_t byteCount) const;
};

} // namespace atb::frameworks::wavfile
