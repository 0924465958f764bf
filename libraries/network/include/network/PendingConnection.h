#pragma once

#include "network/Connection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace network {

// An accepted connection that does not receive yet; accept() starts it.
// Destroying it without accept closes the socket.
class PendingConnection {
public:
    virtual ~PendingConnection() = default;
    virtual uint16_t getRemotePort() = 0;
    virtual std::string getRemoteAddress() = 0;
    virtual uint16_t getPeerPort() = 0;
    virtual std::string getPeerAddress() = 0;
    virtual std::unique_ptr<Connection> accept(ReceiveCallback onReceive) = 0;
};

} // namespace network
