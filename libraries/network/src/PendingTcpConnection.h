#pragma once

#include "network/PendingConnection.h"

#include <memory>

namespace network {

class TCPConnection;

// An accepted TCP connection waiting for its owner; destroying it without accept closes the socket.
class PendingTcpConnection : public PendingConnection {
public:
    explicit PendingTcpConnection(std::unique_ptr<TCPConnection> connection);
    ~PendingTcpConnection() override;

    uint16_t getRemotePort() override;
    std::string getRemoteAddress() override;
    uint16_t getPeerPort() override;
    std::string getPeerAddress() override;
    std::unique_ptr<Connection> accept(ReceiveCallback onReceive) override;

private:
    std::unique_ptr<TCPConnection> m_connection;
};

} // namespace network
