#include "rest/HttpServerImpl.h"

#include "HttpConnection.h"
#include "HttpReplies.h"
#include "network/Factory.h"
#include "rest/HttpHeaderInfoParser.h"
#include "rest/LoopbackRequestPolicy.h"
#include "rest/QueryText.h"
#include "rest/Refused.h"

#include <lol/lol.h>

#include <algorithm>
#include <exception>

namespace {
// A connection busy with a chunk at its deadline is looked at again this much later.
constexpr std::chrono::milliseconds kBusyRetry{20};
// How long destruction waits for replies that handlers are still sending.
constexpr std::chrono::seconds kReplyGrace{2};
} // namespace

HttpServerImpl::HttpServerImpl(unsigned short port, bool localOnly, ParserFactory parserFactory, HttpServerLimits limits,
                               HttpAcceptFilter acceptFilter)
    : m_localOnly(localOnly), m_parserFactory(std::move(parserFactory)), m_limits(limits),
      m_acceptFilter(std::move(acceptFilter))
{
    m_reaper = std::thread(&HttpServerImpl::reaperLoop, this);

    network::factory::TcpServerOptions options;
    options.reuseAddress = false;
    options.backlog = m_limits.listenBacklog;
    options.tcpExtraValue = 1000;
    options.keepAlive = network::KeepAlive{false, 7200, 75, 10};
    options.ipExtra = false;
    m_tcpServer = network::createTCPServer(options);
    m_server = m_tcpServer.get();
    m_tcpServer->setNewConnectionCallback(
        [this](std::unique_ptr<network::PendingConnection> pending) { onNewConnection(std::move(pending)); });
    const std::string address = localOnly ? "127.0.0.1" : "0.0.0.0";
    m_listening = m_tcpServer->listen(address, port);
    if (!m_listening)
        LOL_ERROR << "[HttpServerImpl::HttpServerImpl] cannot listen on " << address << ":" << port;
}

HttpServerImpl::~HttpServerImpl()
{
    {
        // A handler may have asked for this very tear-down (a "quit" route): its reply still goes
        // out before the connections close. Each receive thread closes its connection once it has
        // replied and then wakes the reaper, so the wait ends at once; a stuck one only delays.
        std::unique_lock<std::mutex> lock(m_wakeMutex);
        m_wake.wait_for(lock, kReplyGrace, [this] { return !replyInFlight(); });
        m_running = false;
    }
    m_wake.notify_all();
    if (m_reaper.joinable())
        m_reaper.join();
    m_tcpServer.reset();
    std::vector<std::unique_ptr<HttpConnection>> connections;
    {
        std::lock_guard<std::mutex> lock(m_connectionsMutex);
        connections.swap(m_connections);
    }
    for (auto& connection : connections)
        connection.reset();
}

// Requests may already arrive while the owner installs its handler (the server listens from its
// constructor on): the handler is swapped and read under its own mutex.
void HttpServerImpl::setRequestHandler(RequestHandler handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_requestHandler = std::make_shared<const RequestHandler>(std::move(handler));
}

uint16_t HttpServerImpl::localPort() { return m_listening ? m_tcpServer->localPort() : 0; }

std::size_t HttpServerImpl::connectionCount()
{
    std::lock_guard<std::mutex> lock(m_connectionsMutex);
    return m_connections.size();
}

void HttpServerImpl::onNewConnection(std::unique_ptr<network::PendingConnection> pending)
{
    if (m_acceptFilter) {
        const std::string peerAddress = pending->getPeerAddress();
        const uint16_t peerPort = pending->getPeerPort();
        if (!m_acceptFilter(peerAddress, peerPort, m_server->localPort())) {
            LOL_WARNING << "[HttpServerImpl::onNewConnection] Connection from " << peerAddress << ":" << peerPort
                        << " refused";
            return; // destroying the pending connection closes it unanswered
        }
    }
    HttpConnection::Options options;
    options.connection = std::move(pending);
    options.parser = m_parserFactory();
    options.onRequest = [this](const std::vector<unsigned char>& body, const HttpHeaderInfo& head,
                               HttpConnection* connection) { handleRequest(body, head, connection); };
    options.onError = [this](network::error::Error) { wakeReaper(); };
    options.onRejected = [this] { wakeReaper(); };
    options.maxHeadBytes = m_limits.maxHeadBytes;
    options.maxContentLength = m_limits.maxContentLength;
    options.deadline = std::chrono::steady_clock::now() + m_limits.requestTimeout;
    {
        std::lock_guard<std::mutex> lock(m_connectionsMutex);
        m_connections.emplace_back(new HttpConnection(std::move(options)));
    }
    wakeReaper(); // its deadline may be the next one
}

void HttpServerImpl::handleRequest(const std::vector<unsigned char>& body, const HttpHeaderInfo& head,
                                   HttpConnection* connection)
{
    const char* refusal = m_localOnly ? LoopbackRequestPolicy::refusal(head, localPort()) : nullptr;
    if (refusal) {
        // The request's own text (its query may carry a passcode) stays out of the log.
        LOL_WARNING << "[HttpServerImpl::handleRequest] Refused (403): " << refusal;
        connection->send(httpreplies::forbidden());
        connection->close();
        wakeReaper();
        return;
    }
    std::shared_ptr<const RequestHandler> handler;
    {
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        handler = m_requestHandler;
    }
    if (!handler || !*handler) {
        connection->send(httpreplies::notFound()); // nothing is served yet
        connection->close();
        wakeReaper();
        return;
    }
    switch (head.method) {
    case HttpMethod::Get:
    case HttpMethod::Put:
    case HttpMethod::Delete:
    case HttpMethod::Post:
        dispatch(*handler, body, head, connection);
        break;
    default:
        connection->send(httpreplies::methodNotAllowed());
        break;
    }
    connection->close();
    wakeReaper();
}

void HttpServerImpl::dispatch(const RequestHandler& handler, const std::vector<unsigned char>& body,
                              const HttpHeaderInfo& head, HttpConnection* connection)
{
    std::map<std::string, std::string> headers;
    std::vector<unsigned char> responseBody;
    bool pathFound = false;
    bool methodAllowed = false;
    try {
        handler(head, body, headers, responseBody, pathFound, methodAllowed);
    } catch (const rest::Refused& e) {
        LOL_INFO << "[HttpServerImpl::dispatch] Refused (409) " << head.path << ": " << e.body();
        connection->send(httpreplies::conflict(e.body()));
        return;
    } catch (const rest::BadRequest& e) {
        LOL_WARNING << "[HttpServerImpl::dispatch] Bad request (400) for " << head.path << ": " << e.what();
        connection->send(httpreplies::badRequest());
        return;
    } catch (const std::exception& e) {
        // A handler failure must not end the receive thread, and with it the process.
        LOL_ERROR << "[HttpServerImpl::dispatch] handler failed for " << head.path << ": " << e.what();
        connection->send(httpreplies::internalError());
        return;
    } catch (...) {
        LOL_ERROR << "[HttpServerImpl::dispatch] handler failed for " << head.path;
        connection->send(httpreplies::internalError());
        return;
    }
    if (!pathFound) {
        connection->send(httpreplies::notFound());
        return;
    }
    if (!methodAllowed) {
        connection->send(httpreplies::methodNotAllowed());
        return;
    }
    if (headers.find("Connection") == headers.end())
        headers["Connection"] = "close";
    std::string reply = "HTTP/1.1 200 OK\r\n";
    for (const auto& header : headers)
        reply += header.first + ": " + header.second + "\r\n";
    reply += "Content-Length: " + std::to_string(responseBody.size()) + "\r\n\r\n";
    reply.append(responseBody.begin(), responseBody.end());
    connection->send(reply);
}

// A request is answered but its connection not yet closed: its handler runs or its reply is being
// sent. Takes the connections mutex (called with the wake-up mutex held, an order nothing reverses).
bool HttpServerImpl::replyInFlight()
{
    std::lock_guard<std::mutex> lock(m_connectionsMutex);
    return std::any_of(m_connections.begin(), m_connections.end(),
                       [](const std::unique_ptr<HttpConnection>& c) { return c->isAnswered() && c->isConnected(); });
}

void HttpServerImpl::wakeReaper()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_workPending = true;
    }
    m_wake.notify_all();
}

void HttpServerImpl::reaperLoop()
{
    auto next = std::chrono::steady_clock::time_point::max();
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            const auto woken = [this] { return m_workPending || !m_running; };
            if (next == std::chrono::steady_clock::time_point::max())
                m_wake.wait(lock, woken);
            else
                m_wake.wait_until(lock, next, woken);
            if (!m_running)
                return;
            m_workPending = false;
        }
        next = reap();
    }
}

// Answers 408 to connections past their deadline, removes the disconnected ones, and returns when
// the next deadline falls.
std::chrono::steady_clock::time_point HttpServerImpl::reap()
{
    const auto now = std::chrono::steady_clock::now();
    auto next = std::chrono::steady_clock::time_point::max();
    std::vector<std::unique_ptr<HttpConnection>> finished;
    std::unique_lock<std::mutex> lock(m_connectionsMutex);
    for (auto& connection : m_connections) {
        if (connection->isAnswered() || !connection->isConnected())
            continue;
        if (connection->deadline() > now) {
            next = std::min(next, connection->deadline());
        } else if (connection->claimForTimeout()) {
            connection->send(httpreplies::requestTimeout());
            connection->close();
        } else {
            next = std::min(next, now + kBusyRetry);
        }
    }
    const auto firstFinished = std::stable_partition(m_connections.begin(), m_connections.end(),
                                                     [](const std::unique_ptr<HttpConnection>& c) { return c->isConnected(); });
    finished.insert(finished.end(), std::make_move_iterator(firstFinished), std::make_move_iterator(m_connections.end()));
    m_connections.erase(firstFinished, m_connections.end());
    lock.unlock();
    // Destroyed outside the lock: each destruction joins a receive thread, and the accept thread
    // must not wait for that (a full listen backlog drops new connections).
    finished.clear();
    return next;
}
