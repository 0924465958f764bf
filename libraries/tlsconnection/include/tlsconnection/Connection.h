#pragma once

#include <cstdint>
#include <functional>

namespace tlsconnection {

// A byte transport. Implemented by the transports that carry TLS (USB, TCP) and by the TLS
// connection itself, so a caller can stack one on the other.
class Connection {
public:
    virtual ~Connection() = default;
    virtual bool send(const uint8_t* data, int64_t size) = 0;
    // Size of the buffer the transport receives into: the most one delivery carries.
    virtual uint64_t getReceiveBufferSize() = 0;
    // Deliveries arrive on the transport's own thread.
    virtual void registerBufferReceivedCallback(std::function<void(const uint8_t* data, int64_t size)> callback) = 0;
    virtual bool isConnected() = 0;
    virtual void close() = 0;
};

} // namespace tlsconnection
