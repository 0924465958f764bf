#pragma once

#include <cstddef>
#include <cstdint>

namespace lpconference {

struct ConnectionSettings;

// The audio pipeline's datagram link to the room dock: one RaDAd packet per datagram. No lock of
// its own: the caller serialises connect and close against the datagram operations.
class Connection {
public:
    virtual ~Connection() = default;
    virtual bool connect(const ConnectionSettings& settings) = 0;
    virtual bool send(const uint8_t* data, size_t length) = 0;
    // capacity in, received length out.
    virtual bool receive(uint8_t* buffer, size_t& capacity) = 0;
    // Zero-wait polls of the socket.
    virtual bool hasData() = 0;
    virtual bool canSend() = 0;
    virtual void close() = 0;
};

} // namespace lpconference
