#pragma once

#include <unifiedprotocoldataplane/DataPlaneClient.h>

namespace unifiedprotocoldataplane {

// The receiving side: on setChannel it sends the plain accept message with its four start counters and
// switches to encrypted mode.
class DataPlaneServer : public DataPlaneClient {
public:
    // Counters: send cipher = base, receive cipher = base + range/4, send authenticator = base + 2·range/4,
    // receive authenticator = base + 3·range/4, wrapping in 64 bits.
    virtual void setNonceRange(uint64_t base, uint64_t range) = 0;
};

} // namespace unifiedprotocoldataplane
