/*
 * Converts 16-, 32- and 64-bit unsigned integers to and from byte arrays one byte at a time, so
 * neither host byte order nor alignment matters. Callers must supply enough bytes; no length is
 * checked.
 */
#pragma once

#include <cstdint>

// Big-endian reading and writing of the data plane's integers.
namespace unifiedprotocoldataplane::bigEndian {

inline void put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

inline void put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

inline void put64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (56 - 8 * i));
}

inline uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

inline uint32_t get32(const uint8_t* p)
{
    // Widening before shifting keeps a first byte of 0x80 out of int's sign bit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline uint64_t get64(const uint8_t* p)
{
    return (uint64_t(get32(p)) << 32) | get32(p + 4);
}

} // namespace unifiedprotocoldataplane::bigEndian
