#pragma once

#include "network/CallbackGate.h"
#include "network/Connection.h"
#include "network/Types.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace network {

class PlatformSocket;
class Socket;
class WorkerThread;

// TCP byte stream with one receive thread (or, in the deprecated listen mode, one serve thread that
// accepts one peer at a time). send runs on the caller's thread.
// Invariant: once close() has returned on a thread other than the receive thread, no callback runs
// any more; close() waits for a callback that another thread runs at that moment, so it must not be
// called while holding a lock that a callback of this connection takes.
class TCPConnection : public Connection {
public:
    // connect true: blocking connect to address:port; false: listen there and serve peers.
    TCPConnection(std::unique_ptr<PlatformSocket> socket, const std::string& address, uint16_t port,
                  uint64_t receiveBufferSize, bool connect);
    // Adopts an already connected socket (accepted by a server); no network call.
    TCPConnection(std::unique_ptr<Socket> connected, uint64_t receiveBufferSize);
    ~TCPConnection() override;
    TCPConnection(const TCPConnection&) = delete;
    TCPConnection& operator=(const TCPConnection&) = delete;

    bool send(const unsigned char* data, uint64_t length) override;
    uint64_t receiveBufferSize() const override { return m_receiveBufferSize; }
    bool isConnected() const override;
    void setReceiveCallback(ReceiveCallback callback) override;
    void setErrorCallback(ErrorCallback callback) override;
    void setErrorMessageCallback(ErrorMessageCallback callback) override;
    void close() override;

    bool setTcpExtra(int32_t value);
    bool setKeepAlive(const KeepAlive& keepAlive);
    // Starts the receive thread when connected; a second call does nothing.
    void startReceiving();

    uint16_t getRemotePort();
    std::string getRemoteAddress();
    uint16_t getPeerPort();
    std::string getPeerAddress();

private:
    void receiveLoop();
    void serveLoop();
    bool sendRemainder(Socket& socket, const unsigned char* data, uint64_t remaining);
    void reportError(error::Error code, const std::string& text);
    void reportCurrentError();
    Socket* active() const;

    ReceiveCallback m_receiveCallback;
    ErrorCallback m_errorCallback;
    ErrorMessageCallback m_errorMessageCallback;
    std::unique_ptr<Socket> m_activeSocket;
    std::unique_ptr<Socket> m_listeningSocket;
    std::unique_ptr<WorkerThread> m_receiveThread;
    uint64_t m_receiveBufferSize = 0;
    CallbackGate m_gate; // closed by close(); every callback runs inside a pass
    mutable std::mutex m_socketMutex;      // guards which socket m_activeSocket holds (listen mode swaps it)
    // Guard the callback objects; held while one runs (recursive: a callback may send and so report).
    std::recursive_mutex m_receiveMutex;
    std::atomic<bool> m_hasReceiveCallback{false}; // read by the error setters without m_receiveMutex
    std::recursive_mutex m_errorMutex;
};

} // namespace network
