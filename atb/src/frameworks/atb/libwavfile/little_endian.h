/*
 * Assembles and splits unsigned integers byte by byte, lowest byte first, so the buffers need no
 * alignment. The caller must supply 2, 4 or 8 accessible bytes.
 */
#pragma once

// Little-endian integers in byte buffers, whatever the host's byte order.

#include <cstdint>

namespace atb::frameworks::wavfile::le {

inline uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened before shifting; as a promoted int, the top byte could reach the sign bit.
inline uint32_t u32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
inline uint64_t u64(const uint8_t* p) { return uint64_t(u32(p)) | (uint64_t(u32(p + 4)) << 32); }

inline void put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

} // namespace atb::frameworks::wavfile::le
