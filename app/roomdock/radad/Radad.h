#pragma once

#include <cstdint>

// The RaDAd audio packet format of room-dock and peripheral audio: a 16-byte little-endian header
// followed by the payload. These are the first of its plain routines: the header check and the
// conversion of the header's level.
extern "C" {

// The header as it lies in a packet (the record is the 16 bytes, byte for byte).
#pragma pack(push, 1)
struct RadadHeader {
    uint16_t marker;        // 0xC0BA
    uint8_t version;        // 1
    uint8_t profile;        // 0 .. 5
    uint16_t reserved0;
    uint16_t sequence;
    uint32_t timestamp;     // written as 0 by the codec; the Button's loopback puts its time stamp here
    int16_t level;          // 8.8 fixed-point dB; -32768 muted
    uint16_t payloadLength; // bytes after the header
};
#pragma pack(pop)

enum {
    RADAD_OK = 0,
    RADAD_WRONG_VERSION = -1,
    RADAD_WRONG_PROFILE = -2,
    RADAD_WRONG_MARKER = -3,
};

// 0 for a marker 0xC0BA, version 1 and a profile of 5 or less; otherwise -3 (marker), -1
// (version) or -2 (profile), checked in that order. Reads nothing else, writes nothing.
int radad_validateHeader(const RadadHeader* header);

// The level in 1/256 dB as 0 .. 100: 255 for -32768 (muted), 0 below -20480 (-80 dB), 100 above
// 0, otherwise 100 + level × 100 / 20480 rounded towards zero.
uint8_t radad_levelQ8ToPercent(int16_t level);
}

static_assert(sizeof(RadadHeader) == 16, "the RaDAd header is 16 bytes");
