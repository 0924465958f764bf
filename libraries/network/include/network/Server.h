#pragma once

#include "network/Connection.h"
#include "network/PendingConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace network {

using NewConnectionCallback = std::function<void(std::unique_ptr<PendingConnection>)>;

// A listening server with one accept thread; stopped by destruction only.
class Server {
public:
    virtual ~Server() = default;
    virtual bool listen(const std::string& address, uint16_t port) = 0;
    virtual void setNewConnectionCallback(NewConnectionCallback callback) = 0;
    virtual void setErrorCallback(ErrorCallback callback) = 0;
    virtual void setErrorMessageCallback(ErrorMessageCallback callback) = 0;
    virtual bool isListening() = 0;
    // Port actually listened on (the system's choice for port 0); 0 when not listening.
    virtual uint16_t localPort() = 0;
};

} // namespace network
