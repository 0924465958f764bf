#pragma once

#include "rest/HttpAcceptFilter.h"
#include "rest/HttpServer.h"
#include "rest/HttpServerLimits.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class HttpConnection;
class HttpHeaderInfoParser;

namespace network {
class Server;
class PendingConnection;
} // namespace network

// Serves from construction to destruction. Threads: the TCP server's accept thread adds connections;
// each connection's receive thread parses, calls the request handler and replies; the reaper thread
// removes finished connections and answers 408 to requests past their deadline.
// Locks: the connections mutex (accept thread, reaper) is never held while a connection is destroyed;
// the reaper only try-locks a connection's own mutex; the wake-up mutex guards the reaper's flags only.
// The data path never takes the connections mutex, so a reply never waits for the reaper.
class HttpServerImpl : public HttpServer {
public:
    using ParserFactory = std::function<std::unique_ptr<HttpHeaderInfoParser>()>;

    // Listens on "127.0.0.1" when localOnly, else "0.0.0.0"; see isListening(). A localOnly server
    // answers 403 to every request LoopbackRequestPolicy refuses, before any route is looked at.
    // acceptFilter, when set, runs on the accept thread for every connection before it is served.
    HttpServerImpl(unsigned short port, bool localOnly, ParserFactory parserFactory,
                   HttpServerLimits limits = HttpServerLimits(), HttpAcceptFilter acceptFilter = nullptr);
    ~HttpServerImpl() override;
    HttpServerImpl(const HttpServerImpl&) = delete;
    HttpServerImpl& operator=(const HttpServerImpl&) = delete;

    void setRequestHandler(RequestHandler handler) override;
    uint16_t localPort() override;
    bool isListening() const { return m_listening; }
    // Connections not yet removed (for tests and diagnostics).
    std::size_t connectionCount();

private:
    void onNewConnection(std::unique_ptr<network::PendingConnection> pending);
    void handleRequest(const std::vector<unsigned char>& body, const HttpHeaderInfo& head, HttpConnection* connection);
    void dispatch(const RequestHandler& handler, const std::vector<unsigned char>& body, const HttpHeaderInfo& head,
                  HttpConnection* connection);
    void reaperLoop();
    std::chrono::steady_clock::time_point reap();
    void wakeReaper();
    bool replyInFlight();

    bool m_running = true;
    bool m_localOnly;
    std::mutex m_handlerMutex;
    std::shared_ptr<const RequestHandler> m_requestHandler;
    ParserFactory m_parserFactory;
    HttpServerLimits m_limits;
    HttpAcceptFilter m_acceptFilter;
    std::thread m_reaper;
    std::mutex m_connectionsMutex;
    std::condition_variable m_wake;
    bool m_workPending = false;
    std::mutex m_wakeMutex;
    std::vector<std::unique_ptr<HttpConnection>> m_connections;
    std::unique_ptr<network::Server> m_tcpServer;
    // The same server, for the accept thread: set before it starts and never changed, while the
    // destructor resets m_tcpServer (whose destruction joins that thread).
    network::Server* m_server = nullptr;
    bool m_listening = false;
};
