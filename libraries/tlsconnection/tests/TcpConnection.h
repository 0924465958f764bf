#pragma once

#include "tlsconnection/Connection.h"

#include <testsupport/LoopbackClient.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A Connection over a connected TCP socket with one reader thread, which starts with the first
// callback registration so that nothing is read before someone listens.
class TcpConnection : public tlsconnection::Connection {
public:
    explicit TcpConnection(int fd, uint64_t receiveBufferSize = 16384);
    ~TcpConnection() override;

    bool send(const uint8_t* data, int64_t size) override;
    uint64_t getReceiveBufferSize() override { return m_receiveBufferSize; }
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override;
    bool isConnected() override { return m_connected; }
    // Shuts the socket down; the reader thread ends on its own and is joined on destruction.
    void close() override;

private:
    void readLoop();

    const int m_fd;
    const uint64_t m_receiveBufferSize;
    std::atomic<bool> m_connected{true};
    std::function<void(const uint8_t*, int64_t)> m_callback;
    std::thread m_reader;
    std::mutex m_sendMutex;
};

// Loopback sockets: a listening socket on an ephemeral port, accept with a timeout, connect.
using testsupport::acceptWithin; // -1 on timeout
using testsupport::connectLoopback;
using testsupport::listenLoopback;
