#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bunita::connection {

// One connection to one peer.
class Connection {
public:
    virtual ~Connection() = default;
    virtual void close() = 0;
    virtual bool send(const uint8_t* data, size_t length) = 0;
    // length: the capacity in, the byte count out.
    virtual bool receive(uint8_t* buffer, size_t& length) = 0;
    virtual bool isReadable() = 0;
    virtual bool isWritable() = 0;
    virtual std::string lastError() = 0;
    // Reads and drops the next raw datagram.
    virtual bool discard(size_t& length) = 0;
    virtual std::string address() = 0;
    virtual uint16_t port() = 0;
};

} // namespace bunita::connection
