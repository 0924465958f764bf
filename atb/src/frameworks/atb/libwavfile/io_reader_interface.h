#pragma once

#include <cstdint>

namespace atb::frameworks::wavfile {

// The reading side of a byte stream.
class IoReaderInterface {
public:
    virtual ~IoReaderInterface() = default;
    // Reads up to count bytes at the current position; returns the bytes actually read.
    virtual uint64_t read(const uint64_t& count, char* destination) = 0;
};

} // namespace atb::frameworks::wavfile
