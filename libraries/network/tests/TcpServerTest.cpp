/*
 * These tests run a real TCP server on the loopback interface against plain client sockets. The
 * server hands each arriving peer to a callback as a pending connection, which PendingQueue passes
 * on to the test thread. The test then either accepts it, which yields a connection that delivers
 * to a Recorder, or destroys it. Other tests cover failing listens, a server without a callback
 * and the end of a server while it is still listening.
 */
#include "Recorder.h"

#include "network/Factory.h"
#include "testsupport/LoopbackClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace network;
using namespace network::error;

namespace {

// Hands the pending connections of a server to the test thread.
struct PendingQueue {
    std::mutex mutex;
    // Signalled after each push; take waits on it together with mutex, which guards items.
    std::condition_variable arrived;
    std::vector<std::unique_ptr<PendingConnection>> items;

    NewConnectionCallback callback()
    {
        return [this](std::unique_ptr<PendingConnection> pending) {
            std::lock_guard<std::mutex> lock(mutex);
            items.push_back(std::move(pending));
            arrived.notify_all();
        };
    }
    // Returns the oldest pending connection and passes its ownership to the caller, or null if
    // none arrives within the timeout.
    std::unique_ptr<PendingConnection> take(int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is tested before the first wait, so a connection queued before take was
        // called is found at once, and a spurious wakeup does not end the wait.
        if (!arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !items.empty(); }))
            return nullptr;
        auto pending = std::move(items.front());
        items.erase(items.begin());
        return pending;
    }
};

} // namespace

TEST(TcpServerTest, ListensOnWildcardAndLoopback)
{
    auto wildcard = createTCPServer();
    // Port 0 lets the system choose a free port, so the number has to be read back with localPort.
    ASSERT_TRUE(wildcard->listen("", 0));
    EXPECT_TRUE(wildcard->isListening());
    EXPECT_NE(wildcard->localPort(), 0);
    const int client = testsupport::connectLoopback(wildcard->localPort());
    EXPECT_GE(client, 0);
    ::close(client);
}

TEST(TcpServerTest, ListenFailuresAreReported)
{
    auto first = createTCPServer();
    ASSERT_TRUE(first->listen("127.0.0.1", 0));

    struct Row {
        std::string address;
        uint16_t port;
        Error expected;
    };
    // The first row fails because first still holds that port. The second asks for port 0, which
    // cannot collide, so the address alone makes it fail.
    for (const Row& row : {Row{"127.0.0.1", first->localPort(), AddressInUse}, Row{"localhost", 0, UncaughtError}}) {
        Recorder during;
        auto server = createTCPServer();
        server->setErrorCallback(during.onError());
        EXPECT_FALSE(server->listen(row.address, row.port));
        EXPECT_FALSE(server->isListening());
        // Comparing the whole vector also checks the count: a second report of the same error
        // would fail here.
        EXPECT_EQ(during.errorsNow(), std::vector<Error>{row.expected}) << row.address;

        // An error callback installed after the failure still gets it, at once.
        Recorder later;
        auto again = createTCPServer();
        EXPECT_FALSE(again->listen(row.address, row.port));
        again->setErrorCallback(later.onError());
        EXPECT_EQ(later.errorsNow(), std::vector<Error>{row.expected});
    }
}

TEST(TcpServerTest, PendingConnectionsAndTheirPeers)
{
    auto server = createTCPServer();
    PendingQueue queue;
    server->setNewConnectionCallback(queue.callback());
    ASSERT_TRUE(server->listen("127.0.0.1", 0));

    // Early data is kept and delivered after accept, in chunks of at most 1400 bytes.
    const int early = testsupport::connectLoopback(server->localPort());
    // With chunks of at most 1400 bytes, 5000 bytes need at least four deliveries: three full ones
    // make 4200, and 800 remain.
    const std::string payload(5000, 'e');
    ASSERT_TRUE(testsupport::sendAll(early, payload));
    auto pending = queue.take();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->getRemoteAddress(), "127.0.0.1");
    EXPECT_EQ(pending->getPeerAddress(), "127.0.0.1");
    EXPECT_NE(pending->getRemotePort(), 0);
    EXPECT_EQ(pending->getPeerPort(), pending->getRemotePort());
    // Gives the payload time to reach the server's side before a receive callback exists.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Recorder recorder;
    auto connection = pending->accept(recorder.onReceive());
    // Waits for the total only, since the number and sizes of the chunks may vary between runs.
    ASSERT_TRUE(recorder.waitFor([&](Recorder& r) { return r.data.size() == payload.size(); }));
    for (long long chunk : recorder.chunks)
        EXPECT_LE(chunk, 1400);
    EXPECT_EQ(connection->receiveBufferSize(), 1400u);

    // A pending connection destroyed without accept closes the client's connection.
    const int dropped = testsupport::connectLoopback(server->localPort());
    auto unwanted = queue.take();
    ASSERT_TRUE(unwanted);
    // The server is still listening here, so the close that the client sees comes from the pending
    // connection and not from the server's end.
    unwanted.reset();
    EXPECT_TRUE(testsupport::waitForClose(dropped, 2000));
    ::close(dropped);
    ::close(early);
}

TEST(TcpServerTest, WithoutCallbackPeersAreClosedAtOnce)
{
    auto server = createTCPServer();
    ASSERT_TRUE(server->listen("127.0.0.1", 0));
    const int client = testsupport::connectLoopback(server->localPort());
    // The connect itself succeeds; the missing callback shows only afterwards, when the peer is
    // closed.
    ASSERT_GE(client, 0);
    EXPECT_TRUE(testsupport::waitForClose(client, 2000));
    ::close(client);
}

// Destroying a listening server wakes its accept at once and reports that once, as Interrupted.
TEST(TcpServerTest, DestructionEndsTheBlockedAccept)
{
    Recorder recorder;
    auto server = createTCPServer();
    server->setErrorCallback(recorder.onError());
    server->setErrorMessageCallback(recorder.onMessage());
    ASSERT_TRUE(server->listen("127.0.0.1", 0));
    // Lets the server reach its blocking accept before it is destroyed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Read without waiting: the report must be there by the time reset has returned.
    EXPECT_EQ(recorder.errorsNow(), std::vector<Error>{Interrupted});
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, Interrupted);
}

// The same from another thread while a client connection is live on the accepted socket.
TEST(TcpServerTest, ServerAndConnectionsCloseIndependently)
{
    auto server = createTCPServer();
    PendingQueue queue;
    server->setNewConnectionCallback(queue.callback());
    ASSERT_TRUE(server->listen("127.0.0.1", 0));
    const int client = testsupport::connectLoopback(server->localPort());
    auto pending = queue.take();
    ASSERT_TRUE(pending);
    Recorder recorder;
    auto connection = pending->accept(recorder.onReceive());
    std::thread stopper([&] { server.reset(); });
    // Joining first makes sure the server is gone before the client sends, so the data can only
    // arrive through the accepted connection.
    stopper.join();
    ASSERT_TRUE(testsupport::sendAll(client, "still here"));
    EXPECT_TRUE(recorder.waitFor([](Recorder& r) { return r.data == "still here"; }));
    ::close(client);
}
