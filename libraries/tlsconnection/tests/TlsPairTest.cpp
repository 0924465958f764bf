// Our client and our server on TCP children over loopback.
#include "Collector.h"
#include "TcpConnection.h"
#include "TestCertificates.h"

#include "tlsconnection/Factory.h"

#include <testsupport/Threads.h>
#include <testsupport/WaitUntil.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace tlsconnection;

namespace {

// Hands every delivery of the wrapped transport on one byte at a time.
class OneByteAtATime : public Connection {
public:
    explicit OneByteAtATime(std::unique_ptr<Connection> inner) : m_inner(std::move(inner)) {}
    bool send(const uint8_t* data, int64_t size) override { return m_inner->send(data, size); }
    uint64_t getReceiveBufferSize() override { return m_inner->getReceiveBufferSize(); }
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override
    {
        m_inner->registerBufferReceivedCallback([callback](const uint8_t* data, int64_t size) {
            for (int64_t i = 0; i < size; ++i)
                callback(data + i, 1);
        });
    }
    bool isConnected() override { return m_inner->isConnected(); }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<Connection> m_inner;
};

// A transport the test feeds by hand.
class ManualChild : public Connection {
public:
    bool send(const uint8_t*, int64_t size) override
    {
        sent += size;
        return true;
    }
    uint64_t getReceiveBufferSize() override { return 4096; }
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override
    {
        deliver = std::move(callback);
    }
    bool isConnected() override { return true; }
    void close() override {}

    std::function<void(const uint8_t*, int64_t)> deliver;
    int64_t sent = 0;
};

// A transport whose close waits for the delivery it is running, as the product's transports do
// (they must not free what a running callback uses).
class CloseWaitsForDelivery : public Connection {
public:
    explicit CloseWaitsForDelivery(std::unique_ptr<Connection> inner) : m_inner(std::move(inner)) {}
    // The inner transport's read thread runs the delivery below, which uses the members after it:
    // that thread ends first.
    ~CloseWaitsForDelivery() override { m_inner.reset(); }
    bool send(const uint8_t* data, int64_t size) override { return m_inner->send(data, size); }
    uint64_t getReceiveBufferSize() override { return m_inner->getReceiveBufferSize(); }
    void registerBufferReceivedCallback(std::function<void(const uint8_t*, int64_t)> callback) override
    {
        m_inner->registerBufferReceivedCallback([this, callback](const uint8_t* data, int64_t size) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_delivering = true;
                m_deliveryStart = std::chrono::steady_clock::now();
            }
            callback(data, size);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_delivering = false;
            m_changed.notify_all();
        });
    }
    bool isConnected() override { return m_inner->isConnected(); }
    void close() override
    {
        m_inner->close();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_delivering; });
    }
    // How long the running delivery has been waiting; zero when none runs.
    std::chrono::steady_clock::duration deliveryAge()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_delivering ? std::chrono::steady_clock::now() - m_deliveryStart : std::chrono::steady_clock::duration{};
    }

private:
    std::unique_ptr<Connection> m_inner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_delivering = false;
    std::chrono::steady_clock::time_point m_deliveryStart;
};

struct Side {
    Collector errors, infos, received;
    std::unique_ptr<TLSConnection> tls;

    factory::Config config(std::unique_ptr<Connection> child)
    {
        factory::Config c;
        c.connection = std::move(child);
        c.errorCallback = [this](const std::string& t) { errors.addText(t); };
        c.infoCallback = [this](const std::string& t) { infos.addText(t); };
        return c;
    }
    void listen()
    {
        tls->registerBufferReceivedCallback([this](const uint8_t* d, int64_t n) { received.add(d, n); });
    }
};

// A connected client/server pair; the children may be wrapped before the TLS layer sees them.
struct Pair {
    Side client, server;

    explicit Pair(bool slowServerChild = false,
                  std::function<std::unique_ptr<Connection>(std::unique_ptr<Connection>)> wrapClientChild = {})
    {
        const TestCertificates& pki = TestCertificates::instance();
        uint16_t port = 0;
        const int listenFd = listenLoopback(port);
        const int clientFd = connectLoopback(port);
        const int serverFd = acceptWithin(listenFd, 5000);
        ::close(listenFd);
        std::unique_ptr<Connection> serverChild = std::make_unique<TcpConnection>(serverFd);
        if (slowServerChild)
            serverChild = std::make_unique<OneByteAtATime>(std::move(serverChild));
        server.tls = factory::createTLSServer(server.config(std::move(serverChild)),
                                              factory::CertificateTexts{pki.ca, pki.serverKey, pki.serverCert}, "");
        std::unique_ptr<Connection> clientChild = std::make_unique<TcpConnection>(clientFd);
        if (wrapClientChild)
            clientChild = wrapClientChild(std::move(clientChild));
        client.tls = factory::createTLSClient(client.config(std::move(clientChild)),
                                              factory::CertificateFiles{pki.path("cli.pem"), pki.path("cli.key"),
                                                                        pki.path("ca.pem")},
                                              "");
    }
};

std::string pattern(size_t size, char salt)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 131 + salt) & 0xFF);
    return s;
}

bool sendText(TLSConnection& tls, const std::string& text)
{
    return tls.send(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int64_t>(text.size()));
}

} // namespace

TEST(TlsPair, OneByteDeliveriesStillHandshakeAndLargeSendsArriveIntact)
{
    ASSERT_TRUE(TestCertificates::instance().ok);
    Pair pair(/*slowServerChild=*/true);
    pair.server.listen();
    pair.client.listen();
    // 100 KB in one send: far more than one queue holds.
    const std::string up = pattern(100 * 1024, 1);
    const std::string down = pattern(100 * 1024, 2);
    ASSERT_TRUE(sendText(*pair.client.tls, up)) << pair.client.errors.texts() << pair.server.errors.texts();
    ASSERT_TRUE(sendText(*pair.server.tls, down));
    EXPECT_TRUE(pair.server.tls->isHandshakeDone());
    ASSERT_TRUE(pair.server.received.waitForBytes(up.size())) << pair.server.errors.texts();
    ASSERT_TRUE(pair.client.received.waitForBytes(down.size())) << pair.client.errors.texts();
    EXPECT_TRUE(pair.server.received.bytes() == up);
    EXPECT_TRUE(pair.client.received.bytes() == down);
    EXPECT_EQ(pair.client.tls->getReceiveBufferSize(), 16384u);
    EXPECT_TRUE(pair.client.errors.texts().empty()) << pair.client.errors.texts();
}

TEST(TlsPair, SendBeforeTheHandshakeGivesUpAfterFiveSecondsAndQueuesNothing)
{
    ASSERT_TRUE(TestCertificates::instance().ok);
    Pair pair;
    pair.server.listen();
    // The client's threads do not run yet, so its handshake cannot proceed.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(sendText(*pair.client.tls, "early"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4900));
    EXPECT_FALSE(pair.client.tls->send(reinterpret_cast<const uint8_t*>("x"), 0));
    pair.client.listen();
    ASSERT_TRUE(sendText(*pair.client.tls, "late"));
    ASSERT_TRUE(pair.server.received.waitForBytes(4));
    EXPECT_EQ(pair.server.received.bytes(), "late");
}

TEST(TlsPair, CloseBeforeRegistrationTwiceAndSecondRegistration)
{
    ASSERT_TRUE(TestCertificates::instance().ok);
    Pair pair;
    pair.client.tls->close(); // not running yet: nothing happens
    pair.server.listen();
    pair.client.listen();
    ASSERT_TRUE(sendText(*pair.client.tls, "hello"));
    ASSERT_TRUE(pair.server.received.waitForBytes(5));
    pair.client.tls->registerBufferReceivedCallback([](const uint8_t*, int64_t) {});
    EXPECT_TRUE(pair.client.errors.hasText("receive callback already registered")) << pair.client.errors.texts();
    EXPECT_TRUE(pair.client.tls->isConnected());
    pair.client.tls->close();
    pair.client.tls->close();
    EXPECT_FALSE(pair.client.tls->isConnected());
    EXPECT_FALSE(sendText(*pair.client.tls, "after close"));
}

// The reader stops taking data while the peer keeps sending: the receive queues fill up and the
// transport's delivery waits for room. A close then still returns at once, and once the reader
// lets go every thread of the connection ends.
TEST(TlsPair, CloseReturnsWhileTheTransportWaitsOnAFullReceiveQueue)
{
    ASSERT_TRUE(TestCertificates::instance().ok);
    constexpr auto kCloseLimit = std::chrono::seconds(1);
    // A thread started and ended first: what a runtime starts beside the first thread (the thread
    // sanitizer's own) is then running before, not taken for one the close left behind.
    std::thread([] {}).join();
    const auto threadsBefore = testsupport::threadIds();
    CloseWaitsForDelivery* child = nullptr;
    auto pair = std::make_unique<Pair>(false, [&](std::unique_ptr<Connection> inner) {
        auto wrapped = std::make_unique<CloseWaitsForDelivery>(std::move(inner));
        child = wrapped.get();
        return wrapped;
    });
    pair->server.listen();
    std::mutex readerMutex;
    std::condition_variable readerReleased;
    bool release = false;
    std::atomic<bool> readerBlocked{false};
    pair->client.tls->registerBufferReceivedCallback([&](const uint8_t*, int64_t) {
        readerBlocked = true;
        std::unique_lock<std::mutex> lock(readerMutex);
        readerReleased.wait(lock, [&] { return release; });
    });
    ASSERT_TRUE(sendText(*pair->client.tls, "start")); // the handshake is done
    std::atomic<bool> sending{true};
    std::thread sender([&] {
        const std::string block = pattern(16 * 1024, 3);
        while (sending && sendText(*pair->server.tls, block)) {
        }
    });
    // Full: the reader holds its first delivery and the transport's delivery waits for room.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return readerBlocked && child->deliveryAge() > std::chrono::milliseconds(300); }, std::chrono::seconds(20)));

    auto closing = std::async(std::launch::async, [&] { pair->client.tls->close(); });
    if (closing.wait_for(kCloseLimit) != std::future_status::ready) {
        // Nothing can end the wait any more: report and leave instead of hanging the suite.
        std::fprintf(stderr, "close did not return within 1 s while the receive queue was full\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
    EXPECT_FALSE(pair->client.tls->isConnected());
    {
        std::lock_guard<std::mutex> lock(readerMutex);
        release = true;
    }
    readerReleased.notify_all();
    sending = false;
    pair->server.tls->close();
    sender.join();
    pair.reset();
    // Every thread started since (the connections', the sender, the close) has ended.
    EXPECT_TRUE(testsupport::waitUntil([&] { return testsupport::threadsStartedSince(threadsBefore) == 0; },
                                       std::chrono::seconds(5)))
        << testsupport::threadsStartedSince(threadsBefore) << " threads started by the test still run";
}

TEST(TlsPair, IncompleteCertificateMaterialLeavesAConnectionThatRefusesTraffic)
{
    const TestCertificates& pki = TestCertificates::instance();
    ASSERT_TRUE(pki.ok);
    struct Case {
        std::string key, certificate, error;
    };
    const std::vector<Case> cases = {
        {"", pki.clientCert, "provided a certificate with no private key"},
        {pki.clientKey, "", "provided a private key with no certificate"},
        {pki.serverKey, pki.clientCert, "failed to set client private key "},
    };
    for (const Case& c : cases) {
        Side side;
        auto child = std::make_unique<ManualChild>();
        ManualChild* manual = child.get();
        side.tls = factory::createTLSClient(side.config(std::move(child)),
                                            factory::CertificateTexts{pki.ca, c.key, c.certificate}, "");
        ASSERT_TRUE(side.tls);
        EXPECT_TRUE(side.errors.hasText(c.error)) << side.errors.texts();
        EXPECT_TRUE(side.errors.hasText("Failed to initialize SSL Bio."));
        side.listen();
        const uint8_t garbage[20000] = {};
        manual->deliver(garbage, sizeof garbage); // dropped, never reaches a session
        EXPECT_FALSE(sendText(*side.tls, "refused"));
        EXPECT_TRUE(side.errors.hasText("TLS session not initialised")) << side.errors.texts();
        EXPECT_EQ(manual->sent, 0);
        EXPECT_FALSE(side.tls->isHandshakeDone());
    }
}

TEST(TlsPair, EmptyCertificateMaterialInitialisesAClient)
{
    const TestCertificates& pki = TestCertificates::instance();
    ASSERT_TRUE(pki.ok);
    Side side;
    auto child = std::make_unique<ManualChild>();
    side.tls = factory::createTLSClient(side.config(std::move(child)), factory::CertificateTexts{}, "");
    EXPECT_TRUE(side.errors.texts().empty()) << side.errors.texts();
}
