#pragma once

#include <cstdint>

namespace atb::frameworks::wavfile {

// The writing side of a byte stream.
class IoWriterInterface {
public:
    virtual ~IoWriterInterface() = default;
    // Writes count bytes at the current position; returns the bytes actually written.
    virtual uint64_t write(const uint64_t& count, const char* source) = 0;
};

} // namespace atb::frameworks::wavfile
