#pragma once

#include "buttongen4stack/Connection.h"
#include "buttongen4stack/Logger.h"

#include <atomic>

namespace rawhid {
class IHidConnection;
}

namespace buttongen4stack {
namespace connections {

// The bottom layer: one raw HID connection of the Button as a Connection. One sendBuffer is one
// raw send; each input payload is one bufferReceived. Closed for good by its first disconnect.
class HIDConnection : public Connection {
public:
    HIDConnection(std::unique_ptr<rawhid::IHidConnection> raw, std::shared_ptr<Logger> logger);
    ~HIDConnection() override;

    // Refused once disconnected ("cannot be restarted") and, without touching the stored
    // listener, while already started.
    bool start(std::unique_ptr<ConnectionListener> listener) override;
    bool sendBuffer(const uint8_t* data, int64_t size) override;
    // Must not run inside this layer's own bufferReceived (it waits for that call to end).
    void disconnect() override;
    // The smaller payload size of the two directions (the report length less the report id).
    int64_t getMaxBufferSize() override { return m_maxBufferSize; }
    bool isConnected() override { return (m_flags.load() & kOpen) != 0; }

    void onRawHidReceiveStopped(bool error);
    void onRawHidBuffer(const uint8_t* data, uint32_t length);

private:
    enum : uint8_t { kOpen = 0x01, kReceiving = 0x02, kStarted = 0x04 };
    std::atomic<uint8_t> m_flags{kOpen};
    std::unique_ptr<ConnectionListener> m_listener;
    int64_t m_maxBufferSize = 0;
    std::unique_ptr<rawhid::IHidConnection> m_raw;
    std::shared_ptr<Logger> m_logger;
};

} // namespace connections
} // namespace buttongen4stack
