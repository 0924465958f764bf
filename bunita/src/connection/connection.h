#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bunita::connection {

// What one receive found: a record, nothing decryptable now (the connection stays usable), or
// a broken connection.
enum class ReceiveResult { Record, NoRecord, Failed };

// One connection to one peer.
class Connection {
public:
    virtual ~Connection() = default;
    virtual void close() = 0;
    virtual bool send(const uint8_t* data, size_t length) = 0;
    // length: the capacity in, the byte count out.
    virtual bool receive(uint8_t* buffer, size_t& length) = 0;
    // A connection that cannot tell "nothing now" from a failure reports every miss as Failed.
    virtual ReceiveResult receiveRecord(uint8_t* buffer, size_t& length)
    {
        return receive(buffer, length) ? ReceiveResult::Record : ReceiveResult::Failed;
    }
    virtual bool isReadable() = 0;
    virtual bool isWritable() = 0;
    virtual std::string lastError() = 0;
    // Reads and drops the next raw datagram.
    virtual bool discard(size_t& length) = 0;
    virtual std::string address() = 0;
    virtual uint16_t port() = 0;
};

} // namespace bunita::connection
