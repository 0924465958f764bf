#pragma once

#include <cstddef>
#include <cstdint>

namespace unifiedprotocoldataplane {

// The server's first message (type 1, always plain): 33 bytes. The four start counters are written from
// the client's point of view; the server swaps each send/receive pair when it fills them in.
struct AcceptMessage {
    static constexpr size_t kSize = 33;
    bool encrypted = false; // on the wire 1 or 0; only 1 reads as true
    uint64_t sendCipher = 0;
    uint64_t receiveCipher = 0;
    uint64_t sendAuthenticator = 0;
    uint64_t receiveAuthenticator = 0;
};

size_t serialize(const AcceptMessage& message, uint8_t* buffer, size_t size);
// Needs at least 33 bytes; bytes after the 33rd are ignored.
size_t parse(AcceptMessage& message, const uint8_t* buffer, size_t size);

} // namespace unifiedprotocoldataplane
