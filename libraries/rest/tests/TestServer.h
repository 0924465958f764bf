#pragma once

#include "RestServerImpl.h"
#include "rest/DynamicPathMatcherFactory.h"
#include "rest/HttpHeaderInfoParserImpl.h"
#include "rest/HttpServerImpl.h"
#include "testsupport/LoopbackClient.h"
#include "testsupport/Threads.h"
#include "testsupport/WaitUntil.h"

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

// A router over an HTTP server on 127.0.0.1 with a system-chosen port.
struct TestServer {
    HttpServerImpl* http = nullptr; // owned by router
    std::unique_ptr<rest::RestServerImpl> router;
    uint16_t port = 0;

    explicit TestServer(HttpServerLimits limits = HttpServerLimits())
    {
        std::unique_ptr<HttpServerImpl> server(new HttpServerImpl(
            0, true, [] { return std::unique_ptr<HttpHeaderInfoParser>(new HttpHeaderInfoParserImpl); }, limits));
        http = server.get();
        router.reset(new rest::RestServerImpl(std::move(server), rest::defaultPathValidator,
                                              rest::defaultDynamicPathMatcherFactory));
        port = http->localPort();
    }

    std::string request(const std::string& method, const std::string& target, const std::string& body = "")
    {
        std::string raw = method + " " + target + " HTTP/1.1\r\n" + hostLine();
        if (!body.empty())
            raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return testsupport::exchange(port, raw + "\r\n" + body);
    }

    // The Host line a local client sends to this server.
    std::string hostLine() const { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

    // True once the server holds at most `count` connections.
    bool waitForConnections(std::size_t count, int timeoutMs = 5000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            if (http->connectionCount() <= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return http->connectionCount() <= count;
    }
};

inline std::string okReply(const std::string& contentType, const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: " + contentType
           + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string kNotFound = "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
const std::string kNotAllowed = "HTTP/1.1 405 Method Not Allowed\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// True once every thread started since `before` has ended (a thread of `before` that ends meanwhile,
// such as one of an earlier test's server, neither fails this nor hides one left behind).
inline bool waitForThreadsSince(const std::set<testsupport::ThreadId>& before, int timeoutMs = 5000)
{
    return testsupport::waitUntil([&] { return testsupport::threadsStartedSince(before) == 0; },
                                  std::chrono::milliseconds(timeoutMs));
}
