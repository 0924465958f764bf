/*
 * Runs a small state machine on a worker thread: state 0 prepares a session, 1 polls for a hello
 * with a valid cookie, 2 polls the handshake. Success, failure and time-out all lead back to 0,
 * whereas an exception ends the thread and is kept for getFatalError. The constructor opens the
 * socket and starts the thread, and the destructor stops it before releasing the context it works
 * on.
 */
#include <bunita/src/connection/dtls_server.h>

#include <bunita/src/generic/log.h>

#include <zkt/libconcurrency/thread_priority.h>

#include <chrono>

namespace bunita::connection {

DtlsServer::DtlsServer(DtlsConfig config, ConnectionCallback callback)
    : m_callback(std::move(callback))
{
    UdpSocketConfig socketConfig;
    socketConfig.role = 2;
    socketConfig.localAddress = config.address;
    socketConfig.localPort = config.port;
    socketConfig.nonBlocking = true;
    socketConfig.reuseAddress = true;
    socketConfig.typeOfService = TypeOfService::BestEffort;
    UdpSocket socket(socketConfig);
    // Read before the socket is moved into the context, because the moved-from socket would report
    // 0.
    m_localPort = socket.localPort();
    m_context = std::make_unique<DtlsConnectionContext>(std::move(socket), std::move(config));
    // Must be set before the thread starts, or run could find it false and return at once.
    m_running = true;
    m_thread = std::thread([this] { run(); });
    zkt::frameworks::concurrency::setThreadName(&m_thread, "BunitaDTLSServ");
}

DtlsServer::~DtlsServer()
{
    m_running = false;
    // Waits for the current step, including a running callback. The destructor must therefore not
    // be run from the callback: a thread cannot join itself.
    if (m_thread.joinable())
        m_thread.join();
    m_context.reset();
}

bool DtlsServer::getFatalError(std::string& text)
{
    std::lock_guard<std::mutex> lock(m_fatalMutex);
    text = m_fatalText;
    return m_fatal;
}

void DtlsServer::run()
{
    ThreadRegistrar registrar;
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    try {
        registrar.registerCurrentThread();
        while (m_running) {
            switch (m_state) {
            case 0:
                // Certificate problems show up here and not in the constructor; they end the loop
                // as a fatal error.
                m_context->prepare();
                m_state = 1;
                break;
            case 1:
                switch (m_context->listen()) {
                case 0:
                    m_state = 2;
                    logFormatted("DTLS Server : Connection requested : %s:%d", m_context->peerAddress().c_str(),
                                 int(m_context->peerPort()));
                    m_requestTime = steadyTimeMs();
                    break;
                case 1:
                    pause();
                    break;
                default:
                    logFormatted("%s", "DTLS Server: establishing connection failed.");
                    m_state = 0;
                    pause();
                    break;
                }
                break;
            default: {
                std::shared_ptr<Connection> connection;
                switch (m_context->accept(connection)) {
                case 0:
                    // Reset first, so the next round prepares a new session. The callback holds up
                    // the loop while it runs, and an exception derived from std::exception that
                    // leaves it stops the server.
                    m_state = 0;
                    m_callback(connection);
                    break;
                case 1: {
                    const uint64_t now = steadyTimeMs();
                    // A handshake still in progress after 5000 ms waits on; at 5001 ms it is
                    // dropped, which lets the next client in.
                    if (m_requestTime == uint64_t(-1) || m_requestTime > now
                        || now - m_requestTime > c_acceptTimeoutMs) {
                        logFormatted("%s", "DTLS Server: accepting connection timeout.");
                        pause();
                        m_state = 0;
                    } else {
                        pause();
                    }
                    break;
                }
                default:
                    logFormatted("%s", "DTLS Server: accepting connection failed.");
                    m_state = 0;
                    pause();
                    break;
                }
                break;
            }
            }
        }
    } catch (const std::exception& e) {
        logFormatted("DTLS Server : Fatal error  : %s", e.what());
        std::lock_guard<std::mutex> lock(m_fatalMutex);
        m_fatalText = e.what();
        m_fatal = true;
    }
}

} // namespace bunita::connection
