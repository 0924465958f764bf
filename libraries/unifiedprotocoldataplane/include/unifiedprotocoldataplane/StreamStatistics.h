#pragma once

#include <cstdint>

namespace unifiedprotocoldataplane {

// Traffic counters of one stream, all wrapping. The first eight count one progress interval and are
// zeroed at every progress tick.
struct StreamStatistics {
    uint32_t sentMessages = 0;
    uint32_t receivedMessages = 0;   // complete messages taken from the channel, before any check
    uint32_t sentBytes = 0;          // 6 + sub-header + data (+ 16 when encrypted) per message
    uint32_t receivedBytes = 0;      // payload + 22 per delivered message
    uint32_t reserved1 = 0;          // never incremented
    uint32_t receivedFrames = 0;
    uint32_t reserved2 = 0;          // never incremented
    uint32_t receivedMediaData = 0;
    uint32_t totalReceivedBytes = 0;
    uint32_t previousTotalReceivedBytes = 0;
    uint32_t ticks = 0;              // progress ticks since the last tick without progress
};

// The four message counters of a stream.
struct StreamNonces {
    uint64_t sendCipher = 0;
    uint64_t receiveCipher = 0;
    uint64_t sendAuthenticator = 0;
    uint64_t receiveAuthenticator = 0;
};

} // namespace unifiedprotocoldataplane
