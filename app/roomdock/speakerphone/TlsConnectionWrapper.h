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
class PendingConnection;
namespace factory {
struct TcpOptions;
}
} // namespace network

namespace speakerphoneprotocol {

// The speakerphone link's byte transport under TLS: a TCP connection of the network library whose
// received bytes go to the registered receiver (the TLS layer) and whose errors become texts for
// the error callback. Bytes that arrive before a receiver is registered are held (the network
// thread waits for the registration or for close): the room dock speaks first (its ClientHello),
// and losing those bytes would stall the handshake.
class TlsConnectionWrapper : public tlsconnection::Connection {
public:
    TlsConnectionWrapper();
    // An accepted connection, completed when the receiver registers.
    explicit TlsConnectionWrapper(std::unique_ptr<network::PendingConnection> pending);
    ~TlsConnectionWrapper() override;

    // Replaces any earlier connection. The receive buffer is always 1024 bytes. True when connected;
    // otherwise the reason has reached errorCallback.
    bool connect(const network::factory::TcpOptions& options, std::function<void(const std::string&)> errorCallback);
    void setErrorCallback(std::function<void(const std::string&)> callback);

    bool send(const uint8_t* data, int64_t size) override;
    uint64_t getReceiveBufferSize() override;
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override;
    bool isConnected() override;
    void close() override;

private:
    void forwardReceived(const unsigned char* data, long long size);
    void forwardError(int error);

    std::function<void(const uint8_t*, int64_t)> m_receiveCallback;
    std::unique_ptr<network::PendingConnection> m_pending;
    std::unique_ptr<network::Connection> m_connection;
    std::function<void(const std::string&)> m_errorCallback;
    std::mutex m_errorMutex;   // guards m_errorCallback; held while it runs
    std::mutex m_receiveMutex; // guards m_receiveCallback and the pending completion
    std::condition_variable m_receiverChanged;
    std::atomic<bool> m_closed{false}; // set without the lock: close may come while a delivery holds it
};

} // namespace speakerphoneprotocol
