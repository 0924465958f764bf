#pragma once

#include <tlsconnection/Connection.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace network {
class Connection;
}

namespace lpconference {

// A TCP connection to the room dock's camera as the byte transport under TLS. Keep-alive probes
// every second notice a vanished dock within seconds. Bytes that arrive before the upper layer has
// registered its receive callback are held: the network thread waits for the registration (or for
// close) instead of dropping them, so a peer that speaks first (a TLS ClientHello) is not lost.
class ConnectionWrapper : public tlsconnection::Connection {
public:
    struct Options {
        std::string address;
        uint16_t port = 0;
        uint64_t receiveBufferSize = 0;
        std::function<void(const std::string&)> errorCallback; // network error texts; may be empty
    };

    // Connects (blocking). A failed connect leaves a wrapper that reports not connected, and its
    // error text has reached errorCallback before the constructor returns.
    explicit ConnectionWrapper(Options options);
    ~ConnectionWrapper() override;

    bool send(const uint8_t* data, int64_t size) override;
    uint64_t getReceiveBufferSize() override;
    // Called with the wrapper lock held: the callback must not register again.
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override;
    bool isConnected() override;
    // Delivers nothing more; a closed wrapper stays closed.
    void close() override;

private:
    void onTcpData(const unsigned char* data, long long size);

    std::function<void(const uint8_t*, int64_t)> m_receiveCallback;
    std::mutex m_mutex; // guards m_receiveCallback; m_closed changes under it too
    std::condition_variable m_receiverChanged;
    std::atomic<bool> m_closed{false}; // read without the lock: the receive thread holds it while delivering
    std::function<void(const std::string&)> m_errorCallback;
    std::unique_ptr<network::Connection> m_tcp;
};

} // namespace lpconference
