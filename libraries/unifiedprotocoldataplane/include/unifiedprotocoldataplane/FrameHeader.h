#pragma once

#include <cstddef>
#include <cstdint>

namespace unifiedprotocoldataplane {

// Sub-header of a frame message (type 50): 20 bytes on the wire, big-endian. The stream gives the
// fields no meaning; the video sender and the content-view receiver do.
struct FrameHeader {
    static constexpr size_t kSize = 20;
    uint16_t word1 = 0;
    uint16_t word2 = 0;
    uint16_t word3 = 0;
    uint16_t word4 = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t dataLength = 0; // frame data bytes after the header
};

// Bytes written (20), or 0 when size is too small.
size_t serialize(const FrameHeader& header, uint8_t* buffer, size_t size);
// Bytes consumed (20), or 0 when size is too small; the rest of the buffer is the data.
size_t parse(FrameHeader& header, const uint8_t* buffer, size_t size);

} // namespace unifiedprotocoldataplane
