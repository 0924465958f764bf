#pragma once

#include "network/Factory.h"
#include "network/Server.h"

#include <atomic>
#include <memory>
#include <thread>

namespace network {

class PlatformSocket;
class Socket;

// Listens on one numeric address and port; the accept thread hands every accepted socket to the
// new-connection callback as a PendingConnection (receive buffer 1400 bytes). Callbacks run on the
// accept thread and are installed before listen. Must not be destroyed from one of its callbacks.
class TCPServer : public Server {
public:
    TCPServer(std::unique_ptr<PlatformSocket> socket, factory::TcpServerOptions options);
    ~TCPServer() override;
    TCPServer(const TCPServer&) = delete;
    TCPServer& operator=(const TCPServer&) = delete;

    bool listen(const std::string& address, uint16_t port) override;
    void setNewConnectionCallback(NewConnectionCallback callback) override;
    void setErrorCallback(ErrorCallback callback) override;
    void setErrorMessageCallback(ErrorMessageCallback callback) override;
    bool isListening() override;
    uint16_t localPort() override;

    static constexpr uint64_t kAcceptedReceiveBufferSize = 1400;

private:
    void acceptLoop();
    void reportError(error::Error code, const std::string& text);

    std::unique_ptr<Socket> m_socket;
    std::thread m_acceptThread;
    std::atomic<bool> m_running{false};
    NewConnectionCallback m_newConnectionCallback;
    ErrorCallback m_errorCallback;
    ErrorMessageCallback m_errorMessageCallback;
    factory::TcpServerOptions m_options;
};

} // namespace network
