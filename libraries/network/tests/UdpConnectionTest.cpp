/*
 * These tests drive a UDP connection from the factory against a raw loopback socket that plays the
 * peer. The peer learns the connection's port from the source of a received datagram, or the test
 * reads it with localPort, and datagrams then flow back into the connection's callbacks. Covered
 * are the choice of ports, the reports for empty sends and empty datagrams, and the silence of the
 * callbacks once close has returned.
 */
#include "Recorder.h"

#include "network/Factory.h"
#include "network/UDPConnection.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace network;
using namespace network::error;

namespace {

// A raw UDP socket on 127.0.0.1 with a system-chosen port.
struct RawUdp {
    int fd = -1;
    uint16_t port = 0;
    // The zeroed address leaves the port at 0, so bind picks a free one; getsockname then reads it
    // back, in network byte order.
    RawUdp()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~RawUdp() { ::close(fd); }
    // Receives one datagram within 2 s; the sender's port goes to from.
    std::string receive(uint16_t& from)
    {
        pollfd entry{fd, POLLIN, 0};
        // On a timeout the text returned matches no payload used here, so the comparison fails
        // instead of the test hanging, and from keeps its old value.
        if (::poll(&entry, 1, 2000) <= 0)
            return "<none>";
        char buffer[2048];
        sockaddr_in source{};
        socklen_t length = sizeof(source);
        const ssize_t n = recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&source), &length);
        from = ntohs(source.sin_port);
        // An empty datagram and a failed receive both give an empty string.
        return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    }
    // Sends from the same bound socket, so the receiver sees port as the source.
    void sendTo(uint16_t target, const std::string& data)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(target);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
};

} // namespace

// swapPorts false binds firstPort and sends to secondPort; true does the reverse.
TEST(UdpConnectionTest, SwapPortsChoosesBindAndDestination)
{
    for (bool swap : {false, true}) {
        RawUdp peer;
        Recorder recorder;
        factory::UdpOptions options;
        options.address = "127.0.0.1";
        // With swap false the connection binds port 0, so a system-chosen one, and sends to the
        // peer's port. With swap true the two values trade places and so do their roles, so the
        // traffic below is the same in both rounds.
        options.firstPort = swap ? peer.port : 0;
        options.secondPort = swap ? 0 : peer.port;
        options.swapPorts = swap;
        options.receiveBufferSize = 2048;
        options.onReceive = recorder.onReceive();
        options.onError = recorder.onError();
        auto connection = createUdpConnection(options);
        ASSERT_TRUE(connection->isConnected()) << swap;
        const std::string hello = "hello";
        EXPECT_TRUE(connection->send(reinterpret_cast<const unsigned char*>(hello.data()), hello.size()));
        uint16_t from = 0;
        EXPECT_EQ(peer.receive(from), hello);
        // The source port seen by the peer must be the one the connection says it is bound to. The
        // cast is unchecked and relies on the factory returning a UDPConnection.
        EXPECT_EQ(from, static_cast<UDPConnection&>(*connection).localPort());
        peer.sendTo(from, "answer");
        EXPECT_TRUE(recorder.waitFor([](Recorder& r) { return r.data == "answer"; }));
        EXPECT_TRUE(recorder.errorsNow().empty());
    }
}

TEST(UdpConnectionTest, EmptySendAndZeroLengthDatagram)
{
    RawUdp peer;
    Recorder recorder;
    // Both callbacks write to one list, so the test can check that the message comes before the
    // bare error code.
    std::vector<std::string> order;
    std::mutex orderMutex;
    factory::UdpOptions options;
    options.address = "127.0.0.1";
    options.secondPort = peer.port;
    options.receiveBufferSize = 2048;
    options.onReceive = recorder.onReceive();
    auto connection = createUdpConnection(options);
    connection->setErrorMessageCallback([&](Error error, const std::string& text) {
        std::lock_guard<std::mutex> lock(orderMutex);
        order.push_back("message " + std::to_string(error) + " " + text);
    });
    connection->setErrorCallback([&](Error error) {
        std::lock_guard<std::mutex> lock(orderMutex);
        order.push_back("error " + std::to_string(error));
    });
    const unsigned char byte = 1;
    EXPECT_FALSE(connection->send(&byte, 0));
    {
        // No wait is needed: both reports must have been made by the time send returns.
        std::lock_guard<std::mutex> lock(orderMutex);
        EXPECT_EQ(order, (std::vector<std::string>{
                             "message 13 Invalid data buffer used to send data over UDP connection", "error 13"}));
        // Emptied so that the size check at the end counts only what the datagram causes.
        order.clear();
    }

    // A zero-length datagram ends the receive thread: one empty delivery, one report.
    connection->send(&byte, 1);
    // The one-byte send serves to tell the peer which port to answer to.
    uint16_t from = 0;
    ASSERT_EQ(peer.receive(from), std::string(1, '\1'));
    peer.sendTo(from, "");
    ASSERT_TRUE(recorder.waitFor([](Recorder& r) { return !r.chunks.empty(); }));
    EXPECT_EQ(recorder.chunks, std::vector<long long>{0});
    // Polls for at most about one second, 100 rounds of 10 ms, because the connection ends on
    // another thread.
    for (int i = 0; i < 100 && connection->isConnected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(connection->isConnected());
    // A little more time, so that a surplus report would still be counted below.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::lock_guard<std::mutex> lock(orderMutex);
    ASSERT_EQ(order.size(), 2u);
    // A result of 0 from rfind with start 0 means the text begins with this prefix; the wording
    // after the code is left open.
    EXPECT_EQ(order[0].rfind("message 10 ", 0), 0u);
    EXPECT_EQ(order[1], "error 10");
}

TEST(UdpConnectionTest, CloseFromAnotherThreadStopsCallbacks)
{
    RawUdp peer;
    // Atomic because the callbacks, the closer and the test body run on different threads.
    std::atomic<bool> closed{false};
    std::atomic<int> late{0};
    factory::UdpOptions options;
    options.address = "127.0.0.1";
    options.secondPort = peer.port;
    options.receiveBufferSize = 2048;
    options.onReceive = [&](const unsigned char*, long long) {
        if (closed)
            ++late;
    };
    options.onError = [&](Error) {
        if (closed)
            ++late;
    };
    auto connection = createUdpConnection(options);
    const uint16_t port = static_cast<UDPConnection&>(*connection).localPort();
    std::atomic<bool> flooding{true};
    // Keeps datagrams coming before, during and after the close, so a callback that outlives it
    // has every chance to run.
    std::thread flood([&] {
        while (flooding)
            peer.sendTo(port, "datagram");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::thread closer([&] {
        connection->close();
        // Set only after close has returned, so a callback that finishes while close is still
        // running is not counted as late.
        closed = true;
    });
    closer.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    flooding = false;
    flood.join();
    // Destroyed before late is read, so callbacks made during destruction count too.
    connection.reset();
    EXPECT_EQ(late.load(), 0);
}
