#pragma once

#include "commsstack/LowerLayersConnection.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace network {
class Connection;
}

namespace networkcommsstack {

// One TCP connection as the data pump's byte connection. Connects in the constructor (no
// reconnect); a failed connect leaves an object that reports itself not connected. Errors the TCP
// connection reports later are logged as their text at Error.
class NetworkConnection : public commsstack::LowerLayersConnection {
public:
    static constexpr int64_t receiveBlockSize = 65535;

    NetworkConnection(const std::string& host, uint16_t port);
    ~NetworkConnection() override;

    bool send(const uint8_t* data, int64_t length) override;
    int64_t blockSize() override;
    // Replacing the receiver is safe at any time, also from inside its own call: the TCP
    // connection holds one fixed function that calls the current receiver.
    void setDataReceivedCallback(DataReceived callback) override;
    bool isConnected() override;
    void close() override;

private:
    struct Receiver {
        std::mutex mutex;
        std::shared_ptr<DataReceived> callback;
    };
    std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
    std::unique_ptr<network::Connection> connection_;
};

} // namespace networkcommsstack
