// The speakerphone channel over a scripted TLS connection (handed in through the channel's factory),
// and its TCP transport against loopback sockets.
#include "roomdock/speakerphone/ProtocolChannel.h"
#include "roomdock/speakerphone/TlsConnectionWrapper.h"

#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackClient.h"
#include "testsupport/WaitUntil.h"

#include <network/Factory.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using speakerphoneprotocol::ProtocolChannel;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

const Bytes kPeerVersion = {0x14, 0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// A TLS connection whose state the test sets; what the channel sends is kept.
struct ScriptedTls : tlsconnection::TLSConnection {
    std::atomic<bool> connected{true};
    std::atomic<bool> acceptsSends{true};
    Clock::time_point handshakeAt = Clock::time_point::max();
    std::function<void(const uint8_t*, int64_t)> receive;
    std::vector<Bytes>* sent = nullptr;
    Bytes onDestruction; // delivered while the channel is being destroyed

    ~ScriptedTls() override
    {
        if (receive && !onDestruction.empty())
            receive(onDestruction.data(), int64_t(onDestruction.size()));
    }
    bool send(const uint8_t* data, int64_t size) override
    {
        if (!acceptsSends)
            return false;
        sent->emplace_back(data, data + size);
        return true;
    }
    uint64_t getReceiveBufferSize() override { return 1024; }
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override
    {
        receive = std::move(callback);
    }
    bool isConnected() override { return connected; }
    void close() override { connected = false; }
    bool isHandshakeDone() override { return Clock::now() >= handshakeAt; }
};

struct SpeakerphoneChannel : ::testing::Test {
    std::vector<Bytes> sent;
    ScriptedTls* tls = nullptr;
    std::vector<std::string> events;
    testsupport::LogCapture& log = testsupport::LogCapture::instance();

    std::unique_ptr<ProtocolChannel> make(ProtocolChannel::Callbacks callbacks)
    {
        log.clear();
        return std::make_unique<ProtocolChannel>(
            ProtocolChannel::Server, nullptr, speakerphoneprotocol::TlsOptions{}, std::move(callbacks), "10.1.2.3", 1235,
            [this](tlsconnection::factory::Config, const speakerphoneprotocol::TlsOptions&) {
                auto scripted = std::make_unique<ScriptedTls>();
                scripted->sent = &sent;
                tls = scripted.get();
                return std::unique_ptr<tlsconnection::TLSConnection>(std::move(scripted));
            });
    }
    ProtocolChannel::Callbacks recording()
    {
        ProtocolChannel::Callbacks c;
        c.micMute = [this](bool v) { events.push_back("mute " + std::to_string(v)); };
        c.hidSpeakerphoneReport = [this](const HidSpeakerphoneReport& r) {
            events.push_back("hid " + std::to_string(r.code) + " " + std::to_string(r.value));
        };
        c.micActive = [this](bool v) { events.push_back("active " + std::to_string(v)); };
        c.error = [this](const std::string& text, ProtocolChannel::ErrorType type) {
            events.push_back("error " + std::to_string(type) + " " + text);
        };
        return c;
    }
    void deliver(const Bytes& bytes) { tls->receive(bytes.data(), int64_t(bytes.size())); }
};

TEST_F(SpeakerphoneChannel, EventsAreDeliveredLoggedOrQueued)
{
    auto callbacks = recording();
    callbacks.micActive = nullptr;
    auto channel = make(callbacks);
    deliver({5, 0, 0, 1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"error 0 not allowed"})) << "nothing before the peer's version";
    EXPECT_EQ(log.count("RdSpeakerphoneProtocolWrapper : [10.1.2.3:1235] protocolError: not allowed"), 1);

    deliver(kPeerVersion);
    deliver({5, 0, 0, 1, 1, 12, 0, 0, 2, 5, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0, 4, 8, 0, 0, 5, 1, 0, 0, 0});
    deliver({5, 0, 0, 3, 1});
    deliver({5, 0, 0, 3, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"error 0 not allowed", "mute 1", "hid 5 7"}))
        << "takeover and three-state messages make no event; mic active has no callback";
    EXPECT_EQ(log.count("RdSpeakerphoneProtocolWrapper : [10.1.2.3:1235] micMuteReceived: 1"), 1);
    EXPECT_EQ(log.count("RdSpeakerphoneProtocolWrapper : [10.1.2.3:1235] Queued micActiveReceived: 1"), 2);
}

TEST_F(SpeakerphoneChannel, SendsAndSendFailures)
{
    auto channel = make(recording());
    channel->sendVersion();
    channel->sendMicActive(true);
    channel->sendRequestTakeover();
    channel->sendHidSpeakerphoneReport({0x100, 1}); // refused by the codec
    EXPECT_EQ(sent, (std::vector<Bytes>{kPeerVersion, {5, 0, 0, 3, 1}, {4, 0, 0, 4}}));
    tls->acceptsSends = false;
    channel->sendMicMute(true);
    tls->connected = false;
    channel->sendMicActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"error 0 invalid buffer", "error 1 ProtocolChannel - Send data failed",
                                                "error 1 ProtocolChannel - Send data failed"}));
    EXPECT_FALSE(channel->disconnect()) << "not connected";
}

TEST_F(SpeakerphoneChannel, EventsDuringDestructionAreDropped)
{
    auto channel = make(recording());
    deliver(kPeerVersion);
    tls->onDestruction = {5, 0, 0, 1, 1};
    channel.reset();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.count("micMuteReceived"), 0);
}

TEST_F(SpeakerphoneChannel, WaitForHandshake)
{
    auto channel = make(recording());
    tls->handshakeAt = Clock::now() + std::chrono::milliseconds(300);
    auto start = Clock::now();
    EXPECT_TRUE(channel->waitForHandshake());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_TRUE(channel->disconnect());

    channel = make(recording()); // never completes
    start = Clock::now();
    EXPECT_FALSE(channel->waitForHandshake());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(4900));

    tls->connected = false;
    start = Clock::now();
    EXPECT_FALSE(channel->waitForHandshake());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000)) << "at once when not connected";
}

// ---- transport ----

using Listener = testsupport::GreetingListener;

TEST(TlsConnectionWrapper, HoldsEarlyBytesAndAlwaysReadsKilobytes)
{
    Listener listener("ClientHello");
    speakerphoneprotocol::TlsConnectionWrapper wrapper;
    network::factory::TcpOptions options;
    options.address = "127.0.0.1";
    options.port = listener.port;
    options.receiveBufferSize = 77;
    ASSERT_TRUE(wrapper.connect(options, nullptr));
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
        return received == "ClientHello";
    }));
}

TEST(TlsConnectionWrapper, RefusedAndNeverConnected)
{
    speakerphoneprotocol::TlsConnectionWrapper idle;
    const uint8_t byte = 1;
    EXPECT_FALSE(idle.send(&byte, 1));
    EXPECT_EQ(idle.getReceiveBufferSize(), 0u);
    EXPECT_FALSE(idle.isConnected());
    idle.close();

    uint16_t port;
    {
        Listener gone("");
        port = gone.port;
    }
    std::vector<std::string> errors;
    speakerphoneprotocol::TlsConnectionWrapper wrapper;
    network::factory::TcpOptions options;
    options.address = "127.0.0.1";
    options.port = port;
    EXPECT_FALSE(wrapper.connect(options, [&](const std::string& text) { errors.push_back(text); }));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "connection was refused");
}

} // namespace
