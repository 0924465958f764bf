#pragma once

#include "network/CallbackGate.h"
#include "network/Connection.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace network {

class PlatformSocket;
class Socket;
class WorkerThread;

// A bound UDP socket that sends to one fixed address and port; one datagram per receive callback.
// A zero-length datagram ends the receive thread. No callback runs after close() has returned.
class UDPConnection : public Connection {
public:
    UDPConnection(std::unique_ptr<PlatformSocket> socket, const std::string& address, uint16_t bindPort,
                  uint16_t remotePort, uint64_t receiveBufferSize);
    ~UDPConnection() override;
    UDPConnection(const UDPConnection&) = delete;
    UDPConnection& operator=(const UDPConnection&) = delete;

    bool send(const unsigned char* data, uint64_t length) override;
    uint64_t receiveBufferSize() const override { return m_receiveBufferSize; }
    bool isConnected() const override;
    void setReceiveCallback(ReceiveCallback callback) override;
    void setErrorCallback(ErrorCallback callback) override;
    void setErrorMessageCallback(ErrorMessageCallback callback) override;
    void close() override;

    void startReceiving();
    uint16_t localPort();

private:
    void receiveLoop();
    void reportError(error::Error code, const std::string& text);
    void reportCurrentError();

    std::unique_ptr<Socket> m_socket;
    ReceiveCallback m_receiveCallback;
    ErrorCallback m_errorCallback;
    ErrorMessageCallback m_errorMessageCallback;
    std::string m_remoteAddress;
    uint16_t m_remotePort = 0;
    uint64_t m_receiveBufferSize = 0;
    std::unique_ptr<WorkerThread> m_receiveThread;
    CallbackGate m_gate; // closed by close(); every callback runs inside a pass
    // Guard the callback objects; held while one runs (recursive: a callback may send and so report).
    std::recursive_mutex m_receiveMutex;
    std::atomic<bool> m_hasReceiveCallback{false}; // read by the error setters without m_receiveMutex
    std::recursive_mutex m_errorMutex;
};

} // namespace network
