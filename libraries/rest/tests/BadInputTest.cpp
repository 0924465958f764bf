/*
 * Sends malformed, oversized, unfinished and very slow requests to a server with tight limits and
 * compares its replies byte for byte. The fixture starts a server with one working and one
 * throwing route and notes its threads while no connection is open. After each bad input the tests
 * go back to the fixture's health check, so damage is pinned to the input that caused it. All
 * time-outs measured here come from the one-second request deadline set in the limits.
 */
#include "TestServer.h"

#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <netinet/tcp.h>

#include <cstdio>
#include <random>
#include <stdexcept>

using Method = rest::RestServer::RequestMethod;

namespace {

const std::string kHeadTooLarge =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
const std::string kPayloadTooLarge = "HTTP/1.1 413 Payload Too Large\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
const std::string kTimeout = "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
const std::string kInternal = "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
const std::string kForbidden = "HTTP/1.1 403 Forbidden\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
const std::string kAnyReplyOrClose = "<any>";

// Limits small enough to be crossed quickly: a 17 KiB head exceeds 16 KiB, an announced body of
// 2097152 bytes exceeds 1048576, and a silent client is dropped after one second.
HttpServerLimits shortLimits()
{
    HttpServerLimits limits;
    limits.maxHeadBytes = 16 * 1024;
    limits.maxContentLength = 1024 * 1024;
    limits.requestTimeout = std::chrono::milliseconds(1000);
    return limits;
}

struct BadInput : ::testing::Test {
    TestServer server{shortLimits()};
    // Threads alive with no connection open; the health check measures against this set, so it
    // must be taken after the connections have drained.
    std::set<testsupport::ThreadId> baseline;

    void SetUp() override
    {
        ASSERT_TRUE(server.http->isListening());
        ASSERT_TRUE(server.router->registerHandler(Method::Get, "/ok", rest::RestServer::PlainTextHandler([] { return std::string("fine"); })));
        ASSERT_TRUE(server.router->registerHandler(Method::Get, "/throw", rest::RestServer::PlainTextHandler([]() -> std::string {
            throw std::runtime_error("handler failed");
        })));
        ASSERT_TRUE(server.waitForConnections(0));
        baseline = testsupport::threadIds();
    }

    // The good request comes first, because its own connection must also be gone before
    // connections and threads are counted. The row name tells which input left the server
    // unhealthy.
    void expectHealthy(const std::string& row)
    {
        EXPECT_EQ(server.request("GET", "/ok"), okReply("application/json", "fine")) << row;
        EXPECT_TRUE(server.waitForConnections(0)) << row;
        EXPECT_TRUE(waitForThreadsSince(baseline)) << row;
    }
};

} // namespace

TEST_F(BadInput, Table)
{
    // The fixed seed yields the same 4096 bytes on each run, so a failure can be repeated.
    std::mt19937 random(20);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());

    struct Row {
        std::string name;
        std::string request;
        std::string expected; // exact reply, "" for a close without reply, or kAnyReplyOrClose
    };
    const std::string host = server.hostLine();
    // Rows for 413 and 408 carry no Host line and still don't get 403, so size and deadline are
    // judged before the Host. A length of -1 is refused as too large, since the parser reads it as
    // 4294967295. The NUL row passes its length, 19, because a plain literal would end at the NUL.
    // With two spaces the path comes out empty, hence 404 and not 405.
    const Row rows[] = {
        {"17 KiB head", "GET /ok HTTP/1.1\r\nX-Big: " + std::string(17 * 1024, 'h') + "\r\n\r\n", kHeadTooLarge},
        {"2 MiB body announced", "POST /ok HTTP/1.1\r\nContent-Length: 2097152\r\n\r\nstart", kPayloadTooLarge},
        {"negative length", "POST /ok HTTP/1.1\r\nContent-Length: -1\r\n\r\n", kPayloadTooLarge},
        {"GARBAGE", "GARBAGE\r\n" + host + "\r\n", kNotAllowed},
        {"bare GET", "GET\r\n" + host + "\r\n", kNotAllowed},
        {"two spaces", "GET  /x HTTP/1.1\r\n" + host + "\r\n", kNotFound},
        {"PATCH", "PATCH /ok HTTP/1.1\r\n" + host + "\r\n", kNotAllowed},
        {"NUL in path", std::string("GET /o\0k HTTP/1.1\r\n", 19) + host + "\r\n", kNotFound},
        {"random bytes", noise, kAnyReplyOrClose},
        {"throwing handler", "GET /throw HTTP/1.1\r\n" + host + "\r\n", kInternal},
        {"body missing, then silence", "POST /ok HTTP/1.1\r\nContent-Length: 5\r\n\r\nab", kTimeout},
        {"no Host", "GET /ok HTTP/1.1\r\n\r\n", kForbidden},
    };
    for (const Row& row : rows) {
        // Waiting up to 5 s leaves room for the rows that are answered only when the one-second
        // deadline passes.
        const std::string reply = testsupport::exchange(server.port, row.request, 5000);
        if (row.expected == kAnyReplyOrClose)
            EXPECT_TRUE(reply.empty() || reply.rfind("HTTP/1.1 ", 0) == 0) << row.name;
        else
            EXPECT_EQ(reply, row.expected) << row.name;
        expectHealthy(row.name);
    }

    // A head without its blank line, then the client leaves: no reply, the connection goes.
    const int fd = testsupport::connectLoopback(server.port);
    testsupport::sendAll(fd, "GET /ok HTTP/1.1\r\n" + server.hostLine());
    ::close(fd);
    expectHealthy("head without blank line");
}

// One byte every 100 ms does not extend the deadline.
TEST_F(BadInput, TrickleGetsTimeout)
{
    const int fd = testsupport::connectLoopback(server.port);
    const int on = 1;
    // Without this the kernel may gather the single bytes into larger segments, and the server
    // would not see a trickle.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    const auto start = std::chrono::steady_clock::now();
    const std::string head = "GET /ok HTTP/1.1\r\nX-Slow: " + std::string(100, 's');
    std::string reply;
    for (char c : head) {
        if (!testsupport::sendAll(fd, std::string(1, c)))
            break;
        // The poll is both the 100 ms pause between bytes and the watch for a reply. Sending stops
        // as soon as something arrives; all 126 bytes would take about 12.6 s.
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 100) > 0) {
            reply = testsupport::readUntilClosed(fd, 2000);
            break;
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply, kTimeout);
    // The deadline is a second; a trickle that extended it would run past 12 s. The upper bound has
    // room for a busy machine.
    EXPECT_GE(elapsed, std::chrono::milliseconds(900));
    EXPECT_LT(elapsed, std::chrono::milliseconds(5000));
    ::close(fd);
    expectHealthy("trickle");
}

// 500 idle connections held by a python3 process: requests are still answered, and every idle one
// gets its time-out reply, after which the server's threads are back to where they were.
TEST_F(BadInput, ManyIdleConnections)
{
    const char* script = R"(
import socket, sys, time
port = int(sys.argv[1])
held = []
for i in range(500):
    held.append(socket.create_connection(("127.0.0.1", port)))
    if i % 8 == 7:
        time.sleep(0.03)  # the listen backlog is 8: a burst beyond it waits for SYN retransmits

print("ready", flush=True)
timeouts = 0
for s in held:
    s.settimeout(10)
    data = b""
    try:
        while True:
            chunk = s.recv(4096)
            if not chunk:
                break
            data += chunk
    except OSError:
        pass
    if data.startswith(b"HTTP/1.1 408 Request Timeout\r\n"):
        timeouts += 1
print(timeouts, flush=True)
)";
    // The script sits between single quotes for the shell, so it must not contain one itself; its
    // backslashes reach Python unchanged.
    const std::string command = "/usr/bin/python3 -c '" + std::string(script) + "' " + std::to_string(server.port);
    FILE* python = popen(command.c_str(), "r");
    ASSERT_TRUE(python);
    char line[64] = {};
    // Blocks until all 500 connections have been opened, so the request below competes with them.
    ASSERT_TRUE(fgets(line, sizeof(line), python));
    EXPECT_STREQ(line, "ready\n");
    EXPECT_EQ(server.request("GET", "/ok"), okReply("application/json", "fine"));
    // The second line comes once the script has read every connection to its end. The pauses while
    // opening add up to 62 × 30 ms, about 1.9 s, so early connections may time out before they are
    // read; their replies wait in the socket buffers.
    ASSERT_TRUE(fgets(line, sizeof(line), python));
    EXPECT_STREQ(line, "500\n");
    // Waits for the script to exit, so its sockets are closed before the health check counts
    // connections.
    pclose(python);
    expectHealthy("idle connections");
}
