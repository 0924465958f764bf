// The camera link's TCP transport: bytes held until a receiver registers, close releasing a waiting
// network thread, and the errors of a refused connect.
#include "roomdock/ConnectionWrapper.h"

#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A loopback listener; the first accepted peer gets `greeting` at once.
struct Listener {
    int fd = -1;
    uint16_t port = 0;
    std::atomic<bool> sent{false};
    int peer = -1;
    std::thread thread;

    explicit Listener(std::string greeting = std::string())
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this, greeting] {
            peer = ::accept(fd, nullptr, nullptr);
            if (peer >= 0 && !greeting.empty())
                ::send(peer, greeting.data(), greeting.size(), 0);
            sent = true;
        });
    }
    ~Listener()
    {
        ::shutdown(fd, SHUT_RDWR);
        thread.join();
        if (peer >= 0)
            ::close(peer);
        ::close(fd);
    }
};

lpconference::ConnectionWrapper::Options to(uint16_t port, std::vector<std::string>* errors = nullptr)
{
    lpconference::ConnectionWrapper::Options options;
    options.address = "127.0.0.1";
    options.port = port;
    options.receiveBufferSize = 1024;
    if (errors)
        options.errorCallback = [errors](const std::string& text) { errors->push_back(text); };
    return options;
}

TEST(ConnectionWrapper, BytesBeforeTheReceiverAreHeldNotDropped)
{
    Listener listener("hello, laptop");
    lpconference::ConnectionWrapper wrapper(to(listener.port));
    ASSERT_TRUE(wrapper.isConnected());
    EXPECT_EQ(wrapper.getReceiveBufferSize(), 1024u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return listener.sent.load(); }));
    std::mutex mutex;
    std::string received;
    wrapper.registerBufferReceivedCallback([&](const uint8_t* data, int64_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        received.append(reinterpret_cast<const char*>(data), size_t(size));
    });
    EXPECT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return received == "hello, laptop";
    }));
    const uint8_t reply[2] = {'o', 'k'};
    EXPECT_TRUE(wrapper.send(reply, 2));
}

TEST(ConnectionWrapper, CloseReleasesAWaitingReceiveThread)
{
    Listener listener("pending");
    lpconference::ConnectionWrapper wrapper(to(listener.port));
    ASSERT_TRUE(testsupport::waitUntil([&] { return listener.sent.load(); }));
    wrapper.close(); // would hang if the receive thread stayed blocked
    bool called = false;
    wrapper.registerBufferReceivedCallback([&](const uint8_t*, int64_t) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(wrapper.isConnected());
    const uint8_t byte = 0;
    EXPECT_FALSE(wrapper.send(&byte, 1));
    EXPECT_EQ(wrapper.getReceiveBufferSize(), 0u);
}

TEST(ConnectionWrapper, RefusedConnectReportsTheNetworkText)
{
    uint16_t port;
    {
        Listener closed;
        port = closed.port;
    } // nothing listens there any more
    std::vector<std::string> errors;
    lpconference::ConnectionWrapper wrapper(to(port, &errors));
    EXPECT_FALSE(wrapper.isConnected());
    ASSERT_FALSE(errors.empty()) << "reported during construction";
    EXPECT_EQ(errors.front(), "connection was refused");
}

} // namespace
