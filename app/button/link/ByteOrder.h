#pragma once

#include <cstdint>

// Numbers on the Button link are stored most significant byte first (the time block of the clock
// exchange is the one exception, see TimestampSync).
inline uint16_t readU16BE(const void* data)
{
    const auto* p = static_cast<const uint8_t*>(data);
    return uint16_t((p[0] << 8) | p[1]);
}

inline uint32_t readU32BE(const void* data)
{
    const auto* p = static_cast<const uint8_t*>(data);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline uint64_t readU64BE(const void* data)
{
    const auto* p = static_cast<const uint8_t*>(data);
    return (uint64_t(readU32BE(p)) << 32) | readU32BE(p + 4);
}

inline void writeU16BE(void* out, uint16_t value)
{
    auto* p = static_cast<uint8_t*>(out);
    p[0] = uint8_t(value >> 8);
    p[1] = uint8_t(value);
}

inline void writeU32BE(void* out, uint32_t value)
{
    auto* p = static_cast<uint8_t*>(out);
    p[0] = uint8_t(value >> 24);
    p[1] = uint8_t(value >> 16);
    p[2] = uint8_t(value >> 8);
    p[3] = uint8_t(value);
}

// The 64-bit writer takes the two 32-bit halves.
inline void writeU64BE(void* out, uint32_t high, uint32_t low)
{
    auto* p = static_cast<uint8_t*>(out);
    writeU32BE(p, high);
    writeU32BE(p + 4, low);
}
