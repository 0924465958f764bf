#pragma once

#include "network/Error.h"

#include <cstdint>
#include <functional>
#include <string>

namespace network {

using ReceiveCallback = std::function<void(const unsigned char*, long long)>;
using ErrorCallback = std::function<void(error::Error)>;
using ErrorMessageCallback = std::function<void(error::Error, const std::string&)>;

// A byte-stream or datagram connection with its own receive thread.
// Callbacks run on the receive thread (send errors on the sender's thread); install them before
// receiving starts. Destroying a connection from inside its own callback is not allowed.
class Connection {
public:
    virtual ~Connection() = default;
    virtual bool send(const unsigned char* data, uint64_t length) = 0;
    virtual uint64_t receiveBufferSize() const = 0;
    virtual bool isConnected() const = 0;
    virtual void setReceiveCallback(ReceiveCallback callback) = 0;
    virtual void setErrorCallback(ErrorCallback callback) = 0;
    virtual void setErrorMessageCallback(ErrorMessageCallback callback) = 0;
    virtual void close() = 0;
};

} // namespace network
