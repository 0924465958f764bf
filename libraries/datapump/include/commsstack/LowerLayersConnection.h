#pragma once

#include <cstdint>
#include <functional>

namespace commsstack {

// One byte connection under the data pump (the Button's data link or a TCP connection).
class LowerLayersConnection {
public:
    using DataReceived = std::function<void(const uint8_t* data, int64_t length)>;

    virtual ~LowerLayersConnection() = default;
    // True when all bytes were handed over.
    virtual bool send(const uint8_t* data, int64_t length) = 0;
    // A size of the connection (the network connection: its receive block size); unused by the pump.
    virtual int64_t blockSize() = 0;
    // The function that gets every arriving block, on the connection's receiving thread. A function
    // that does nothing detaches the previous receiver.
    virtual void setDataReceivedCallback(DataReceived callback) = 0;
    virtual bool isConnected() = 0;
    virtual void close() = 0;
};

} // namespace commsstack
