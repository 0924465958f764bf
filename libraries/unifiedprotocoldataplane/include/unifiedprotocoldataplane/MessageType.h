#pragma once

#include <cstdint>

namespace unifiedprotocoldataplane {

// Type field of a data-plane message (u16 after the length).
enum class MessageType : uint16_t {
    Accept = 1,     // server to client, always plain
    Alive = 5,      // both ways, once per second while encrypted
    Frame = 50,     // FrameHeader + frame data
    FrameAck = 51,  // FrameAck
    MediaData = 100 // MediaHeader + data
};

} // namespace unifiedprotocoldataplane
