#pragma once

#include <cstdint>

// One multiplexed packet (big-endian): channel id (0 ends the packets of a report payload),
// payload length u16, packet id u16 (1..65535 data, 0 acknowledgement only), acknowledgement u16
// (last id received in order, 0 none), resend request reason byte, then the payload.
constexpr uint16_t TROMPDATAPACKET_HEADERSIZE = 8;
constexpr uint16_t TROMPDATAPACKET_MAXSIZE = 4096;
constexpr uint16_t TROMPDATAPACKET_MAXPACKETID = 65535;
constexpr int kLinkWindowPackets = 150;
// Room kept free in every outgoing payload for acknowledgement-only packets.
constexpr uint16_t kLinkAckReserve = 64;

enum LinkResendReason : uint8_t { ResendNone = 0, ResendPacketLost = 1, ResendPacketOverflow = 2 };

// Packet ids run 1..65535 and then start again at 1, never 0.
inline uint16_t nextPacketId(uint16_t id)
{
    return id == TROMPDATAPACKET_MAXPACKETID ? 1 : uint16_t(id + 1);
}

// (a - b) mod 65536.
inline uint16_t idDistance(uint16_t a, uint16_t b)
{
    return uint16_t(a - b);
}
