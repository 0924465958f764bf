/*
 * Checks that a filter passed to the server decides, connection by connection, whether a client is
 * served. The filter records what it is told about the peer and answers with a flag that the test
 * flips between two identical requests, refusing the first and admitting the second. After each
 * exchange the last record is compared with the client socket's own view.
 */
#include "TestServer.h"

#include "rest/RestServerFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

struct SeenPeer {
    std::string address;
    uint16_t port = 0;
    uint16_t localPort = 0;
};

// Asks the kernel which port it picked for the client's end of the connection; ntohs is needed
// because the address holds it in network byte order.
uint16_t localPortOf(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

} // namespace

// The filter sees each connection's peer and the server's port before anything is read; a refused
// connection is closed without a reply, and the next one is judged afresh.
TEST(AcceptFilterTest, RefusedConnectionsCloseUnansweredOthersAreServed)
{
    // The filter captures these three by reference, so they are declared before the server and
    // outlive it.
    std::mutex mutex;
    std::vector<SeenPeer> seen;
    std::atomic<bool> admit{false};
    auto server = rest::createRestServer(
        0, true, rest::defaultPathValidator, rest::defaultDynamicPathMatcherFactory, HttpServerLimits(),
        [&](const std::string& address, uint16_t port, uint16_t localPort) {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back({address, port, localPort});
            return admit.load();
        });
    ASSERT_TRUE(server);
    ASSERT_TRUE(server->registerHandler(rest::RestServer::RequestMethod::Post, "/x",
                                        rest::RestServer::PlainTextHandler([] { return std::string("{}"); })));
    const uint16_t port = server->port();

    for (bool admitted : {false, true}) {
        admit = admitted;
        const int fd = testsupport::connectLoopback(port);
        ASSERT_GE(fd, 0);
        const uint16_t clientPort = localPortOf(fd);
        testsupport::sendAll(fd, "POST /x HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n");
        // Reading to the close means the filter has already judged this connection, so the last
        // record belongs to it.
        const std::string reply = testsupport::readUntilClosed(fd);
        ::close(fd);
        if (admitted)
            EXPECT_EQ(reply, okReply("application/json", "{}"));
        else
            EXPECT_EQ(reply, "") << "a refused connection gets no byte";

        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().address, "127.0.0.1");
        EXPECT_EQ(seen.back().port, clientPort);
        EXPECT_EQ(seen.back().localPort, port);
    }
    EXPECT_EQ(seen.size(), 2u);
}
