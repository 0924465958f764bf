#include "Socket.h"

#include "network/AddressInfo.h"
#include "network/PosixSocket.h"
#include "testsupport/LoopbackClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <set>
#include <thread>

using namespace network;
using namespace network::error;

namespace {

std::unique_ptr<Socket> makeSocket(SocketKind kind)
{
    return std::unique_ptr<Socket>(new Socket(createPlatformSocket(), kind));
}

} // namespace

TEST(PosixSocketTest, ResolvesNumericAddressesOnly)
{
    PosixSocket socket;
    auto wildcard = socket.resolve("", 80, Tcp);
    ASSERT_FALSE(wildcard.empty());
    std::set<std::string> texts;
    for (const auto& entry : wildcard) {
        texts.insert(entry->address());
        EXPECT_EQ(entry->port(), 80);
    }
    EXPECT_TRUE(texts.count("0.0.0.0") || texts.count("::"));

    EXPECT_TRUE(socket.resolve("example.invalid", 80, Tcp).empty());

    auto loopback = socket.resolve("127.0.0.1", 0, Udp);
    ASSERT_EQ(loopback.size(), 1u);
    EXPECT_EQ(loopback[0]->address(), "127.0.0.1");
    EXPECT_EQ(loopback[0]->port(), 0);
    EXPECT_TRUE(loopback[0]->isFamily(IPv4));
    EXPECT_FALSE(loopback[0]->isFamily(IPv6));
}

TEST(PosixSocketTest, ArgumentChecksAndUnconnectedPeer)
{
    PosixSocket socket;
    ASSERT_TRUE(socket.create(IPv4, SOCK_STREAM, 0));
    const unsigned char byte = 1;
    EXPECT_EQ(socket.send(&byte, 0), -2);
    EXPECT_EQ(socket.send(nullptr, 1), -2);
    KeepAlive keepAlive;
    keepAlive.intervalSeconds = -1;
    EXPECT_FALSE(socket.setKeepAlive(keepAlive));
    KeepAlive off; // enabled false still makes the call
    EXPECT_TRUE(socket.setKeepAlive(off));
    EXPECT_EQ(socket.getRemoteAddress(), "");
    EXPECT_EQ(socket.getRemotePort(), 0);
    EXPECT_EQ(socket.close(), 0);
    EXPECT_FALSE(socket.isValid());
}

TEST(SocketWrapperTest, BufferAndKindChecks)
{
    auto tcp = makeSocket(Tcp);
    ASSERT_TRUE(tcp->open("127.0.0.1", 0));
    const unsigned char byte = 1;
    EXPECT_EQ(tcp->send(&byte, 0), -1);
    EXPECT_EQ(tcp->getLastError(), BufferError);
    EXPECT_EQ(tcp->receive(nullptr, 10), -1);
    EXPECT_EQ(tcp->getLastError(), BufferError);
    EXPECT_TRUE(tcp->isValid());

    auto fresh = makeSocket(Tcp);
    ASSERT_TRUE(fresh->open("127.0.0.1", 0));
    EXPECT_FALSE(fresh->setTcpExtra(1000));
    EXPECT_EQ(fresh->getLastError(), NoError);
    EXPECT_FALSE(fresh->setTcpExtra(-1));
    EXPECT_EQ(fresh->getLastError(), BufferError);

    auto udp = makeSocket(Udp);
    ASSERT_TRUE(udp->open("127.0.0.1", 0));
    EXPECT_EQ(udp->accept(), nullptr);
    EXPECT_EQ(udp->getLastError(), ProtocolError);
    for (auto refused : {+[](Socket& s) { return s.setNoDelay(true); },
                         +[](Socket& s) { return s.setKeepAlive(KeepAlive()); },
                         +[](Socket& s) { return s.setTcpExtra(1); }}) {
        auto socket = makeSocket(Udp);
        ASSERT_TRUE(socket->open("127.0.0.1", 0));
        EXPECT_FALSE(refused(*socket));
        EXPECT_EQ(socket->getLastError(), ProtocolError);
    }
}

TEST(SocketWrapperTest, OpenAndListen)
{
    auto named = makeSocket(Tcp);
    EXPECT_FALSE(named->open("localhost", 80));
    EXPECT_EQ(named->getLastError(), UncaughtError);

    auto listening = makeSocket(Tcp);
    ASSERT_TRUE(listening->listen("127.0.0.1", 0, true, false, 8));
    const uint16_t port = listening->localPort();
    EXPECT_NE(port, 0);

    auto extra = makeSocket(Tcp);
    EXPECT_FALSE(extra->listen("127.0.0.1", 0, true, true, 8));
    EXPECT_EQ(extra->getLastError(), NoError);
    EXPECT_FALSE(extra->isValid());

    // A live listener keeps its port even though listening sockets reuse addresses.
    auto second = makeSocket(Tcp);
    EXPECT_FALSE(second->listen("127.0.0.1", port, false, false, 8));
    EXPECT_EQ(second->getLastError(), AddressInUse);
    EXPECT_FALSE(second->isValid());
}

TEST(SocketWrapperTest, PeerCloseEndsReceive)
{
    auto listening = makeSocket(Tcp);
    ASSERT_TRUE(listening->listen("127.0.0.1", 0, false, false, 8));
    const int client = testsupport::connectLoopback(listening->localPort());
    ASSERT_GE(client, 0);
    auto peer = listening->accept();
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->addressText(), "127.0.0.1");
    ::close(client);
    unsigned char buffer[16];
    EXPECT_EQ(peer->receive(buffer, sizeof(buffer)), 0);
    EXPECT_EQ(peer->getLastError(), ConnectionAborted);
    EXPECT_FALSE(peer->isValid());
}

// close() from another thread wakes a blocked receive, and the descriptor number is not handed out
// again while the receive still runs on it.
TEST(SocketWrapperTest, CloseFromAnotherThreadWakesReceive)
{
    auto listening = makeSocket(Tcp);
    ASSERT_TRUE(listening->listen("127.0.0.1", 0, false, false, 8));
    const int client = testsupport::connectLoopback(listening->localPort());
    ASSERT_GE(client, 0);
    std::shared_ptr<Socket> peer(listening->accept());
    ASSERT_TRUE(peer);
    auto received = std::async(std::launch::async, [peer] {
        unsigned char buffer[16];
        return peer->receive(buffer, sizeof(buffer));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    peer->close();
    ASSERT_EQ(received.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_LE(received.get(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ::close(client);
}
