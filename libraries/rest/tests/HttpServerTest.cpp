#include "TestServer.h"

#include "rest/RestServerFactory.h"
#include "testsupport/Process.h"

#include <lol/LogHandler.h>
#include <lol/Logger.h>

#include <gtest/gtest.h>

#include <netinet/tcp.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

using Method = rest::RestServer::RequestMethod;
using Parameters = rest::RestServer::Parameters;

namespace {

// Replies with the request body's length and content.
rest::RestServer::TextHandler bodyEcho()
{
    return [](const Parameters&, const std::string& body) { return std::to_string(body.size()) + ":" + body; };
}

int connectNoDelay(uint16_t port)
{
    const int fd = testsupport::connectLoopback(port);
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    return fd;
}

} // namespace

TEST(HttpServerTest, VerbsWithoutRoutesGet405)
{
    TestServer server;
    ASSERT_TRUE(server.router->registerHandler(Method::Get, "/hello", rest::RestServer::PlainTextHandler([] { return std::string("{\"a\":1}"); })));
    for (const char* verb : {"HEAD", "OPTIONS", "TRACE", "CONNECT", "PATCH"}) {
        EXPECT_EQ(server.request(verb, "/hello"), kNotAllowed) << verb;
        EXPECT_EQ(server.request(verb, "/unknown"), kNotAllowed) << verb;
    }
    // A second request on the same connection is never answered: the connection closes after the first.
    EXPECT_EQ(testsupport::exchange(server.port, "GET /hello HTTP/1.1\r\n" + server.hostLine() + "\r\nGET /hello HTTP/1.1\r\n\r\n"),
              okReply("application/json", "{\"a\":1}"));
}

TEST(HttpServerTest, HandlerChosenConnectionHeaderIsKept)
{
    TestServer server;
    server.http->setRequestHandler([](const HttpHeaderInfo&, const std::vector<unsigned char>&,
                                      std::map<std::string, std::string>& headers, std::vector<unsigned char>& body,
                                      bool& found, bool& allowed) {
        headers["Connection"] = "keep-alive";
        headers["X-Zed"] = "z";
        body = {'o', 'k'};
        found = allowed = true;
    });
    EXPECT_EQ(server.request("GET", "/any"),
              "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nX-Zed: z\r\nContent-Length: 2\r\n\r\nok");
}

TEST(HttpServerTest, RequestsInPieces)
{
    TestServer server;
    ASSERT_TRUE(server.router->registerHandler(Method::Post, "/echo", bodyEcho()));
    ASSERT_TRUE(server.router->registerHandler(Method::Get, "/echo", bodyEcho()));

    // The head one byte at a time, with a long line crossing chunk borders.
    {
        const int fd = connectNoDelay(server.port);
        const std::string head = "GET /echo?p=" + std::string(3000, 'q') + " HTTP/1.1\r\n" + server.hostLine() + "\r\n";
        for (std::size_t i = 0; i < 40; ++i) {
            ASSERT_TRUE(testsupport::sendAll(fd, head.substr(i, 1)));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(testsupport::sendAll(fd, head.substr(40)));
        EXPECT_EQ(testsupport::readUntilClosed(fd), okReply("application/json", "0:"));
        ::close(fd);
    }
    // A body in two chunks is handled once, whole.
    {
        const int fd = connectNoDelay(server.port);
        ASSERT_TRUE(testsupport::sendAll(fd, "POST /echo HTTP/1.1\r\n" + server.hostLine() + "Content-Length: 10\r\n\r\n01234"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(testsupport::sendAll(fd, "56789"));
        EXPECT_EQ(testsupport::readUntilClosed(fd), okReply("application/json", "10:0123456789"));
        ::close(fd);
    }
    // Bytes after the body in the same chunk join it.
    EXPECT_EQ(testsupport::exchange(server.port, "POST /echo HTTP/1.1\r\n" + server.hostLine() + "Content-Length: 3\r\n\r\nabcdef"),
              okReply("application/json", "6:abcdef"));
}

TEST(HttpServerTest, ClientsAreServedInParallel)
{
    TestServer server;
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0;
    ASSERT_TRUE(server.router->registerHandler(Method::Get, "/meet", rest::RestServer::PlainTextHandler([&] {
        std::unique_lock<std::mutex> lock(mutex);
        ++inside;
        changed.notify_all();
        // Each handler waits for the other: only possible when both run at once.
        const bool met = changed.wait_for(lock, std::chrono::seconds(3), [&] { return inside >= 2; });
        return std::string(met ? "met" : "alone");
    })));
    auto first = std::async(std::launch::async, [&] { return server.request("GET", "/meet"); });
    auto second = std::async(std::launch::async, [&] { return server.request("GET", "/meet"); });
    EXPECT_EQ(first.get(), okReply("application/json", "met"));
    EXPECT_EQ(second.get(), okReply("application/json", "met"));
}

TEST(HttpServerTest, ClosedAndResetConnectionsAreReaped)
{
    TestServer server;
    std::atomic<int> calls{0};
    ASSERT_TRUE(server.router->registerHandler(Method::Get, "/x", rest::RestServer::PlainActionHandler([&] { ++calls; })));
    ASSERT_TRUE(server.waitForConnections(0));
    const auto baseline = testsupport::threadIds();
    for (int i = 0; i < 5; ++i) {
        const int quiet = testsupport::connectLoopback(server.port);
        ::close(quiet);
        const int reset = testsupport::connectLoopback(server.port);
        testsupport::sendAll(reset, "GET /x HTTP/1.1\r\nHo");
        const linger abort{1, 0};
        setsockopt(reset, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        ::close(reset);
    }
    EXPECT_TRUE(server.waitForConnections(0));
    EXPECT_TRUE(waitForThreadsSince(baseline));
    EXPECT_EQ(calls.load(), 0);
    EXPECT_EQ(server.request("GET", "/x"), okReply("application/json", "{}"));
}

TEST(HttpServerTest, RealClients)
{
    const std::string curl = testsupport::findProgram("curl");
    ASSERT_FALSE(curl.empty()) << "curl is needed (scripts/install-deps)";
    TestServer server;
    ASSERT_TRUE(server.router->registerHandler(Method::Get, "/v1.0/hello/:name", rest::RestServer::TextHandler(
        [](const Parameters& p, const std::string&) { return "{\"hello\":\"" + p.at("name") + "\"}"; })));
    ASSERT_TRUE(server.router->registerHandler(Method::Post, "/echo", bodyEcho()));
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);

    auto got = testsupport::runProcess(curl, {"-s", "-i", base + "/v1.0/hello/luma"}, "", 10000);
    EXPECT_EQ(got.output, okReply("application/json", "{\"hello\":\"luma\"}"));
    got = testsupport::runProcess(curl, {"-s", "-i", "-X", "POST", "--data-binary", "posted", base + "/echo"}, "", 10000);
    EXPECT_EQ(got.output, okReply("application/json", "6:posted"));
    got = testsupport::runProcess(curl, {"-s", "-i", base + "/nope"}, "", 10000);
    EXPECT_EQ(got.output, kNotFound);
    got = testsupport::runProcess(curl, {"-s", "-i", "-X", "DELETE", base + "/echo"}, "", 10000);
    EXPECT_EQ(got.output, kNotAllowed);
    got = testsupport::runProcess(curl, {"-s", "-I", base + "/echo"}, "", 10000);
    EXPECT_EQ(got.output, kNotAllowed);

    const std::string script = R"(
import socket, sys, http.client
port = int(sys.argv[1])
s = socket.create_connection(("127.0.0.1", port))
s.sendall(b"GET /v1.0/hello/raw HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port)
data = b""
while True:
    chunk = s.recv(4096)
    if not chunk:
        break
    data += chunk
sys.stdout.write(data.decode())
c = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
c.request("POST", "/echo", body=b"abc")
r = c.getresponse()
sys.stdout.write("|%d %s %s %s" % (r.status, r.getheader("Connection"), r.getheader("Content-Type"), r.read().decode()))
)";
    got = testsupport::runProcess("/usr/bin/python3", {"-c", script, std::to_string(server.port)}, "", 10000);
    EXPECT_EQ(got.output, okReply("application/json", "{\"hello\":\"raw\"}") + "|200 close application/json 3:abc");
}

TEST(HttpServerTest, FactoriesAndTheirAddresses)
{
    auto local = rest::createLocalRestServer(0);
    ASSERT_TRUE(local);
    const std::string port = std::to_string(local->port());
    const std::string ss = testsupport::findProgram("ss");
    ASSERT_FALSE(ss.empty());
    const auto listing = testsupport::runProcess(ss, {"-ltnH", "sport = :" + port}, "", 10000);
    EXPECT_NE(listing.output.find("127.0.0.1:" + port), std::string::npos) << listing.output;
    EXPECT_EQ(listing.output.find("0.0.0.0:" + port), std::string::npos) << listing.output;
    EXPECT_EQ(listing.output.find("*:" + port), std::string::npos) << listing.output;

    // A port that cannot be bound: every factory returns null.
    const auto taken = static_cast<unsigned short>(local->port());
    EXPECT_FALSE(rest::createLocalRestServer(taken));
    EXPECT_FALSE(rest::createRestServer(taken));
    EXPECT_FALSE(rest::createRestServer(taken, rest::defaultPathValidator, rest::defaultDynamicPathMatcherFactory));
    EXPECT_FALSE(rest::createRestServer(taken, true, rest::defaultPathValidator, rest::defaultDynamicPathMatcherFactory));
}

namespace {

// Every log line of the process, from the first request on.
struct LogCapture : lol::LogHandler {
    static std::mutex& mutex()
    {
        // Never destroyed, like the handler itself: threads may still log while the process exits.
        static auto* m = new std::mutex;
        return *m;
    }
    static std::string& text()
    {
        static auto* t = new std::string;
        return *t;
    }
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(mutex());
        text() += message + "\n";
    }
    static std::string all()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return text();
    }
};

} // namespace

// A loopback server serves what automation clients send (curl as it is, no new header or credential)
// and refuses, before any route, what a web page in the user's browser can make it do: a foreign Host
// (DNS rebinding) or any Origin. Host × Origin × method → status, with curl.
TEST(HttpServerTest, ForeignHostsAndBrowserOriginsGet403)
{
    const std::string curl = testsupport::findProgram("curl");
    ASSERT_FALSE(curl.empty()) << "curl is needed (scripts/install-deps)";
    lol::addGlobalHandler(std::make_unique<LogCapture>());
    TestServer server;
    std::atomic<int> calls{0};
    for (const Method method : {Method::Get, Method::Post, Method::Put, Method::Delete})
        ASSERT_TRUE(server.router->registerHandler(method, "/v1.0/exit", rest::RestServer::PlainActionHandler([&] { ++calls; })));
    const std::string port = std::to_string(server.port);
    const std::string otherPort = std::to_string(server.port == 65535 ? 1 : server.port + 1);

    struct Row {
        const char* name;
        std::vector<std::string> headers; // curl -H arguments
        int status;
    };
    const Row rows[] = {
        {"curl as it is", {}, 200},
        {"localhost", {"Host: localhost:" + port}, 200},
        {"localhost in capitals", {"Host: LocalHost:" + port}, 200},
        {"rebinding name", {"Host: evil.example:" + port}, 403},
        {"rebinding name without port", {"Host: evil.example"}, 403},
        {"loopback name on another port", {"Host: 127.0.0.1:" + otherPort}, 403},
        {"no port", {"Host: 127.0.0.1"}, 403},
        {"localhost without port", {"Host: localhost"}, 403},
        {"name ending like localhost", {"Host: evil.localhost:" + port}, 403},
        {"IPv6 loopback", {"Host: [::1]:" + port}, 403},
        {"no Host", {"Host:"}, 403},
        {"page Origin", {"Origin: http://evil.example"}, 403},
        {"null Origin", {"Origin: null"}, 403},
        {"this server as Origin", {"Origin: http://127.0.0.1:" + port}, 403},
        {"empty Origin", {"Origin;"}, 403},
        {"foreign Host and Origin", {"Host: evil.example:" + port, "Origin: http://evil.example"}, 403},
    };
    int served = 0;
    for (const Row& row : rows) {
        for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
            std::vector<std::string> arguments{"-s", "-o", "/dev/null", "-w", "%{http_code}", "-X", method};
            for (const std::string& header : row.headers)
                arguments.insert(arguments.end(), {"-H", header});
            arguments.push_back("http://127.0.0.1:" + port + "/v1.0/exit?str0=SECRET4711");
            const auto got = testsupport::runProcess(curl, arguments, "", 10000);
            EXPECT_EQ(got.output, std::to_string(row.status)) << row.name << " " << method;
            served += row.status == 200 ? 1 : 0;
        }
    }
    EXPECT_EQ(calls.load(), served); // a refused request never reaches its handler

    // Refused before the route is looked up, whatever the method: unknown paths and verbs alike.
    EXPECT_EQ(testsupport::exchange(server.port, "OPTIONS /v1.0/exit HTTP/1.1\r\n" + server.hostLine() +
                                                     "Origin: http://evil.example\r\n\r\n"),
              "HTTP/1.1 403 Forbidden\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(testsupport::exchange(server.port, "GET /nowhere HTTP/1.1\r\nHost: evil.example\r\n\r\n"),
              "HTTP/1.1 403 Forbidden\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    // A second Host line cannot smuggle a foreign name past the first.
    EXPECT_EQ(testsupport::exchange(server.port, "POST /v1.0/exit HTTP/1.1\r\n" + server.hostLine() +
                                                     "Host: evil.example\r\n\r\n"),
              "HTTP/1.1 403 Forbidden\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(calls.load(), served);

    // Each refusal is logged with its reason, and no text of the request (its query holds a passcode).
    const std::string log = LogCapture::all();
    EXPECT_NE(log.find("[HttpServerImpl::handleRequest] Refused (403): a browser's Origin header"), std::string::npos);
    EXPECT_NE(log.find("[HttpServerImpl::handleRequest] Refused (403): a Host that is not this server"), std::string::npos);
    EXPECT_EQ(log.find("SECRET4711"), std::string::npos);
    EXPECT_EQ(log.find("evil.example"), std::string::npos);
}

// The server listens from its constructor on, before its owner has installed a handler: a request
// in between is answered at once (404) instead of waiting for the request time-out.
TEST(HttpServerTest, RequestBeforeAnyHandlerIsAnsweredNotFound)
{
    HttpServerImpl server(0, true, [] { return std::unique_ptr<HttpHeaderInfoParser>(new HttpHeaderInfoParserImpl); });
    ASSERT_TRUE(server.isListening());
    EXPECT_EQ(testsupport::exchange(server.localPort(), "POST /x HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.localPort()) + "\r\n\r\n", 3000), kNotFound);
}

// A route that ends its server (a "quit"): the owner tears the server down as soon as the handler
// asks, while the handler still finishes its work; the reply must reach the client all the same.
TEST(HttpServerTest, ReplyOfAHandlerThatEndsItsServerStillGoesOut)
{
    auto server = std::make_unique<TestServer>();
    std::promise<void> quitAsked;
    ASSERT_TRUE(server->router->registerHandler(Method::Post, "/quit", rest::RestServer::PlainTextHandler([&] {
        quitAsked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the rest of its work
        return std::string("{\"status\":\"ok\"}");
    })));
    const uint16_t port = server->port;
    const std::string request = "POST /quit HTTP/1.1\r\n" + server->hostLine() + "\r\n";
    auto reply = std::async(std::launch::async, [&] { return testsupport::exchange(port, request, 5000); });
    ASSERT_EQ(quitAsked.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
    server.reset();
    EXPECT_EQ(reply.get(), okReply("application/json", "{\"status\":\"ok\"}"));
}
