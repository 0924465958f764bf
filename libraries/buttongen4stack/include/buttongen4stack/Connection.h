#pragma once

#include <cstdint>
#include <memory>

namespace buttongen4stack {

// How a layer reports upwards. Called from the layer's threads; the bytes are valid only during
// the call.
class ConnectionListener {
public:
    virtual ~ConnectionListener() = default;
    virtual void bufferReceived(const uint8_t* data, int64_t size) = 0;
    // The layer will deliver nothing more.
    virtual void receiveStopped() = 0;
};

// One layer of a Gen4 transport stack. An upper layer owns the one below it and is its listener.
class Connection {
public:
    virtual ~Connection() = default;
    // Takes the listener and begins carrying data; false when the layer could not start.
    virtual bool start(std::unique_ptr<ConnectionListener> listener) = 0;
    virtual bool sendBuffer(const uint8_t* data, int64_t size) = 0;
    // Ends this layer and every layer below; idempotent.
    virtual void disconnect() = 0;
    // The largest block one sendBuffer carries whole.
    virtual int64_t getMaxBufferSize() = 0;
    virtual bool isConnected() = 0;
};

} // namespace buttongen4stack
