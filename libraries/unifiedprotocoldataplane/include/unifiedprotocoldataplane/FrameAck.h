#pragma once

#include <cstddef>
#include <cstdint>

namespace unifiedprotocoldataplane {

// Acknowledgement of a frame (type 51): five u32, 20 bytes big-endian. The four values after the
// frame number are carried unchanged.
struct FrameAck {
    static constexpr size_t kSize = 20;
    uint32_t frameNumber = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
};

size_t serialize(const FrameAck& ack, uint8_t* buffer, size_t size);
size_t parse(FrameAck& ack, const uint8_t* buffer, size_t size);

} // namespace unifiedprotocoldataplane
