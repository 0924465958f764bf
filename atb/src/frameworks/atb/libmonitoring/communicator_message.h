#pragma once

#include <array>
#include <cstdint>

namespace atb::frameworks::monitoring {

// One packed monitoring record as a communicator carries it. Kernels touch only the bytes
// named below (little-endian, unaligned); the meaning of the rest belongs to the carrier.
struct CommunicatorMessage {
    static constexpr uint32_t c_size = 51;
    static constexpr uint32_t c_typeOffset = 4;
    static constexpr uint32_t c_elementIdOffset = 21;
    static constexpr uint32_t c_value1Offset = 27;
    static constexpr uint32_t c_value2Offset = 35;
    static constexpr uint32_t c_value3Offset = 43;

    uint8_t type() const { return bytes[c_typeOffset]; }
    void setType(uint8_t type) { bytes[c_typeOffset] = type; }
    uint64_t value(uint32_t offset) const
    {
        uint64_t v = 0;
        for (uint32_t i = 0; i < 8; ++i)
            v |= uint64_t(bytes[offset + i]) << (8 * i);
        return v;
    }
    void setValue(uint32_t offset, uint64_t v)
    {
        for (uint32_t i = 0; i < 8; ++i)
            bytes[offset + i] = uint8_t(v >> (8 * i));
    }

    std::array<uint8_t, c_size> bytes{};
};

} // namespace atb::frameworks::monitoring
