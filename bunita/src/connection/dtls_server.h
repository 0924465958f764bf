#pragma once

#include <bunita/src/connection/dtls_connection_context.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace bunita::connection {

// Listens on one UDP port, runs the cookie exchange and the handshake one client at a time on
// its thread "BunitaDTLSServ", and hands each established session to the callback (on that thread).
class DtlsServer {
public:
    using ConnectionCallback = std::function<void(std::shared_ptr<Connection>)>;
    static constexpr uint64_t c_acceptTimeoutMs = 5000;

    DtlsServer(DtlsConfig config, ConnectionCallback callback);
    ~DtlsServer();
    DtlsServer(const DtlsServer&) = delete;
    DtlsServer& operator=(const DtlsServer&) = delete;

    bool getFatalError(std::string& text);
    static std::string name() { return "DtlsServer"; }
    // The bound port (useful when the configuration asked for port 0).
    uint16_t localPort() const { return m_localPort; }

private:
    void run();

    uint32_t m_state = 0;
    ConnectionCallback m_callback;
    std::unique_ptr<DtlsConnectionContext> m_context;
    uint64_t m_requestTime = uint64_t(-1);
    bool m_fatal = false;
    std::string m_fatalText;
    std::mutex m_fatalMutex;
    uint16_t m_localPort = 0;
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

} // namespace bunita::connection
