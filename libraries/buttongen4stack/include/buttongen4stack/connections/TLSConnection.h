#pragma once

#include "buttongen4stack/connections/ConnectionBase.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace tlsconnection {
class TLSConnection;
}

namespace buttongen4stack {
namespace connections {

// The top layer of the control stack: TLS over the child through a tlsconnection engine, made in
// onStart. start returns after the handshake finished, failed, lost its transport or ran out of
// handshakeTimeoutMs (plus at most one 100 ms poll).
class TLSConnection : public ConnectionBase {
public:
    struct Credentials {
        std::string caCertificate; // text, or a file name with materialsAreFiles
        std::string privateKey;    // may be empty
        std::string certificate;   // may be empty
        bool isClient = false;
        bool materialsAreFiles = false;
        int64_t handshakeTimeoutMs = 5000;
    };

    TLSConnection(const Credentials& credentials, std::unique_ptr<Connection> child, std::shared_ptr<Logger> logger);
    ~TLSConnection() override;

    int64_t getMaxBufferSize() override;

protected:
    bool onStart() override;
    void onDisconnect(bool fromChild) override;
    bool onSendBuffer(const uint8_t* data, int64_t size) override;
    void onChildBufferReceived(const uint8_t* data, int64_t size) override;

private:
    friend class ConnectionAdapter;

    Credentials m_credentials;
    std::unique_ptr<tlsconnection::TLSConnection> m_engine;
    std::mutex m_receiveCallbackMutex;
    std::condition_variable m_receiveCallbackCondition;
    std::function<void(const uint8_t*, int64_t)> m_engineReceive;
    std::atomic<bool> m_engineReceiveSet{false};
};

} // namespace connections
} // namespace buttongen4stack
