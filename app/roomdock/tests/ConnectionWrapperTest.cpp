// The camera link's TCP transport: bytes held until a receiver registers, close releasing a waiting
// network thread, and the errors of a refused connect.
#include "roomdock/ConnectionWrapper.h"

#include "testsupport/LoopbackClient.h"
#include "testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using Listener = testsupport::GreetingListener;

// With no error list the callback stays unset. Otherwise it writes through a raw pointer, so the
// vector must outlive the wrapper.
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
    // Waits until the greeting has left the listener before registering, otherwise the bytes might
    // arrive after the receiver and the holding would go untested.
    ASSERT_TRUE(testsupport::waitUntil([&] { return listener.sent.load(); }));
    std::mutex mutex;
    std::string received;
    wrapper.registerBufferReceivedCallback([&](const uint8_t* data, int64_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        received.append(reinterpret_cast<const char*>(data), size_t(size));
    });
    // TCP may split the greeting, so the pieces are appended and the whole text is awaited under
    // the lock the callback takes.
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
    // Registering after close() must neither deliver the held bytes nor block. The remaining
    // checks show a closed wrapper answering with false or zero instead of failing.
    wrapper.registerBufferReceivedCallback([&](const uint8_t*, int64_t) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(wrapper.isConnected());
    const uint8_t byte = 0;
    EXPECT_FALSE(wrapper.send(&byte, 1));
    EXPECT_EQ(wrapper.getReceiveBufferSize(), 0u);
}

TEST(ConnectionWrapper, RefusedConnectReportsTheNetworkText)
{
    // The listener picks a port and gives it up at the end of the block, which yields a number
    // that was just free.
    uint16_t port;
    {
        Listener closed;
        port = closed.port;
    } // nothing listens there any more
    std::vector<std::string> errors;
    lpconference::ConnectionWrapper wrapper(to(port, &errors));
    EXPECT_FALSE(wrapper.isConnected());
    // Has to be an assertion that ends the test, because front() on an empty vector is undefined
    // behaviour.
    ASSERT_FALSE(errors.empty()) << "reported during construction";
    EXPECT_EQ(errors.front(), "connection was refused");
}

} // namespace
