#include "Recorder.h"

#include "network/Factory.h"
#include "testsupport/LoopbackClient.h"
#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace network;
using namespace network::error;

namespace {

// A client connection to a raw listener; peer() is the accepted end.
struct Loopback {
    uint16_t port = 0;
    int listening = -1;
    int peer = -1;
    Recorder recorder;
    std::unique_ptr<Connection> connection;

    explicit Loopback(uint64_t bufferSize = 1024)
    {
        listening = testsupport::listenLoopback(port);
        factory::TcpOptions options;
        options.address = "127.0.0.1";
        options.port = port;
        options.receiveBufferSize = bufferSize;
        options.onReceive = recorder.onReceive();
        options.onError = recorder.onError();
        connection = createTcpConnection(options);
        peer = testsupport::acceptWithin(listening, 5000);
    }
    ~Loopback()
    {
        connection.reset();
        if (peer >= 0)
            ::close(peer);
        ::close(listening);
    }
};

} // namespace

TEST(TcpConnectionTest, FailedConnectReportsOnceToTheFirstErrorCallback)
{
    uint16_t port = 0;
    const int holder = testsupport::listenLoopback(port);
    ::close(holder); // nothing listens there any more

    struct Row {
        const char* address;
        Error expected;
    };
    for (const Row& row : {Row{"127.0.0.1", ConnectionRefused}, Row{"localhost", UncaughtError}}) {
        Recorder recorder;
        factory::TcpOptions options;
        options.address = row.address;
        options.port = port;
        options.receiveBufferSize = 1024;
        options.onError = recorder.onError();
        options.onReceive = recorder.onReceive();
        auto connection = createTcpConnection(options);
        EXPECT_FALSE(connection->isConnected()) << row.address;
        // Delivered during the factory call, exactly once.
        EXPECT_EQ(recorder.errorsNow(), std::vector<Error>{row.expected}) << row.address;
        connection->setErrorMessageCallback(recorder.onMessage());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(recorder.errorsNow().size(), 1u);
    }
}

TEST(TcpConnectionTest, ChunksAreDeliveredInOrder)
{
    struct Row {
        size_t bytes;
        size_t maxChunks;
    };
    for (const Row& row : {Row{700, 1}, Row{3000, 3000}}) {
        Loopback loop(1024);
        ASSERT_GE(loop.peer, 0);
        std::string payload(row.bytes, '\0');
        for (size_t i = 0; i < payload.size(); ++i)
            payload[i] = static_cast<char>(i * 7);
        ASSERT_TRUE(testsupport::sendAll(loop.peer, payload));
        ASSERT_TRUE(loop.recorder.waitFor([&](Recorder& r) { return r.data.size() == row.bytes; }));
        std::lock_guard<std::mutex> lock(loop.recorder.mutex);
        EXPECT_EQ(loop.recorder.data, payload);
        EXPECT_LE(loop.recorder.chunks.size(), row.maxChunks);
        for (long long chunk : loop.recorder.chunks)
            EXPECT_LE(chunk, 1024);
    }
}

TEST(TcpConnectionTest, PeerCloseReportsAbortedOnce)
{
    Loopback loop;
    ASSERT_GE(loop.peer, 0);
    loop.connection->setErrorMessageCallback(loop.recorder.onMessage());
    ::close(loop.peer);
    loop.peer = -1;
    ASSERT_TRUE(loop.recorder.waitFor([](Recorder& r) { return !r.errors.empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(loop.recorder.errorsNow(), std::vector<Error>{ConnectionAborted});
    {
        std::lock_guard<std::mutex> lock(loop.recorder.mutex);
        ASSERT_EQ(loop.recorder.messages.size(), 1u);
        EXPECT_EQ(loop.recorder.messages[0].second, "connection aborted");
    }
    EXPECT_FALSE(loop.connection->isConnected());

    // Sending now: InvalidSocket with its fixed text; after close() nothing is reported at all.
    const unsigned char byte = 1;
    EXPECT_FALSE(loop.connection->send(&byte, 1));
    EXPECT_EQ(loop.recorder.errorsNow().back(), InvalidSocket);
    {
        std::lock_guard<std::mutex> lock(loop.recorder.mutex);
        EXPECT_EQ(loop.recorder.messages.back().second, "invalid socket");
    }
    loop.connection->close();
    const size_t before = loop.recorder.errorsNow().size();
    EXPECT_FALSE(loop.connection->send(&byte, 1));
    EXPECT_EQ(loop.recorder.errorsNow().size(), before);
}

TEST(TcpConnectionTest, SendChecksItsBuffer)
{
    Loopback loop;
    ASSERT_GE(loop.peer, 0);
    loop.connection->setErrorMessageCallback(loop.recorder.onMessage());
    const unsigned char byte = 1;
    EXPECT_FALSE(loop.connection->send(&byte, 0));
    EXPECT_FALSE(loop.connection->send(nullptr, 4));
    EXPECT_EQ(loop.recorder.errorsNow(), (std::vector<Error>{BufferError, BufferError}));
    EXPECT_EQ(loop.recorder.messages[0].second, "buffer/pointer error");

    const std::string text = "hello peer";
    EXPECT_TRUE(loop.connection->send(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    char buffer[32] = {};
    EXPECT_EQ(::recv(loop.peer, buffer, sizeof(buffer), 0), static_cast<ssize_t>(text.size()));
    EXPECT_EQ(std::string(buffer), text);
}

// A python3 peer that aborts with SO_LINGER {1, 0}: a failing receive is reported twice.
TEST(TcpConnectionTest, ResetByPythonPeerIsReportedTwice)
{
    const char* script = R"(
import socket, struct, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
c.recv(1)
c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
c.close()
)";
    FILE* python = popen(("/usr/bin/python3 -c '" + std::string(script) + "'").c_str(), "r");
    ASSERT_TRUE(python);
    unsigned port = 0;
    ASSERT_EQ(fscanf(python, "%u", &port), 1);

    Recorder recorder;
    factory::TcpOptions options;
    options.address = "127.0.0.1";
    options.port = static_cast<uint16_t>(port);
    options.receiveBufferSize = 1024;
    options.onReceive = recorder.onReceive();
    options.onError = recorder.onError();
    auto connection = createTcpConnection(options);
    ASSERT_TRUE(connection->isConnected());
    const unsigned char go = 'g';
    ASSERT_TRUE(connection->send(&go, 1));
    ASSERT_TRUE(recorder.waitFor([](Recorder& r) { return r.errors.size() >= 2; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(recorder.errorsNow(), (std::vector<Error>{ConnectionReset, ConnectionReset}));
    connection.reset();
    pclose(python);
}

// close() from another thread ends the blocked receive at once; no callback runs once it returned,
// even while the peer keeps sending.
TEST(TcpConnectionTest, CloseFromAnotherThreadStopsCallbacks)
{
    Loopback loop;
    ASSERT_GE(loop.peer, 0);
    std::atomic<bool> closed{false};
    std::atomic<int> late{0};
    loop.connection->setErrorMessageCallback([&](Error, const std::string&) {
        if (closed)
            ++late;
    });
    loop.connection->setReceiveCallback([&](const unsigned char*, long long) {
        if (closed)
            ++late;
    });
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        const std::string chunk(512, 'x');
        while (flooding && testsupport::sendAll(loop.peer, chunk)) {
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::thread closer([&] {
        const auto start = std::chrono::steady_clock::now();
        loop.connection->close();
        closed = true;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    });
    closer.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(loop.connection->isConnected());
    flooding = false;
    ::shutdown(loop.peer, SHUT_RDWR);
    flood.join();
    loop.connection.reset();
    EXPECT_EQ(late.load(), 0);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST(TcpConnectionTest, DeprecatedListenModeServesOnePeer)
{
    uint16_t port = 0;
    ::close(testsupport::listenLoopback(port));
    factory::LegacyOptions options;
    options.address = "127.0.0.1";
    options.port = port;
    options.receiveBufferSize = 256;
    auto connection = createTransmissionControlProtocolConnection(options);
    EXPECT_TRUE(connection->isConnected());
    Recorder recorder;
    connection->setReceiveCallback(recorder.onReceive());
    const int client = testsupport::connectLoopback(port);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(testsupport::sendAll(client, "ping"));
    ASSERT_TRUE(recorder.waitFor([](Recorder& r) { return r.data == "ping"; }));
    connection->close();
    EXPECT_TRUE(testsupport::waitForClose(client));
    ::close(client);
}
#pragma GCC diagnostic pop
