#pragma once

#include <cstddef>
#include <cstdint>

namespace unifiedprotocoldataplane {

// Sub-header of a media-data message (type 100): 22 bytes on the wire, big-endian, no padding there.
struct MediaHeader {
    static constexpr size_t kSize = 22;
    uint32_t value1 = 0;
    uint8_t byte1 = 0;
    uint8_t byte2 = 0;
    uint64_t value64 = 0;
    uint32_t value2 = 0;
    uint8_t bytes[4] = {0, 0, 0, 0};
};

size_t serialize(const MediaHeader& header, uint8_t* buffer, size_t size);
size_t parse(MediaHeader& header, const uint8_t* buffer, size_t size);

} // namespace unifiedprotocoldataplane
