// The raw HID connection over the simulated link, against a device side made by the test (a
// SOCK_SEQPACKET socket in a private folder, named in the user's settings of a private folder).
#include "rawhid/HidConnection.h"
#include "rawhid/HidConnectionFactory.h"
#include "rawhid/Logger.h"
#include <hid/SimulatedHidLinks.h>

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <registry/RegistryKey.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint16_t kVendor = 0x2F4E;
constexpr uint16_t kProduct = 0x0104;

// The device side: listens, accepts one connection; sends and receives whole reports.
class DeviceSide {
public:
    explicit DeviceSide(const std::string& path)
    {
        m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(::listen(m_listener, 1), 0);
    }
    ~DeviceSide()
    {
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listener);
    }
    void accept() { m_peer = ::accept(m_listener, nullptr, nullptr); }
    void sendReport(const std::string& payload)
    {
        const std::string report = std::string(1, '\0') + payload;
        ASSERT_EQ(::send(m_peer, report.data(), report.size(), 0), ssize_t(report.size()));
    }
    std::string receiveReport()
    {
        char buffer[4096];
        const ssize_t got = ::recv(m_peer, buffer, sizeof(buffer), 0);
        return got > 0 ? std::string(buffer, size_t(got)) : std::string();
    }
    void hangUp()
    {
        ::close(m_peer);
        m_peer = -1;
    }

private:
    int m_listener = -1;
    int m_peer = -1;
};

// The settings of the test's own user, naming one link.
class Link : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.set("XDG_CONFIG_HOME", m_dir.file("config"));
        registry::RegistryKey key(registry::Hive::CurrentUser, QString::fromLatin1(rawhid::kSimulatedHidKey) + "\\audio");
        key.setValue("Path", QString::fromStdString(path()));
        key.setValue("VendorId", "0x2F4E");
        key.setValue("ProductId", "0x0104");
        key.setValue("UsagePage", 129);
        key.setValue("Usage", 141);
        key.setValue("InputReportLength", 4097);
        key.setValue("OutputReportLength", 65);
        ASSERT_TRUE(key.sync());
    }
    std::string path() const { return m_dir.file("audio.sock"); }

    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_env;
};

struct Received {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> payloads;
    int stops = 0;
    bool stoppedWithError = false;

    bool waitFor(const std::function<bool()>& done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), done);
    }
};

TEST_F(Link, SettingsNameTheLinks)
{
    const auto links = rawhid::simulatedHidLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].path, path());
    EXPECT_EQ(links[0].vendorId, kVendor);
    EXPECT_EQ(links[0].productId, kProduct);
    EXPECT_EQ(links[0].usagePage, 129);
    EXPECT_EQ(links[0].usage, 141);
    EXPECT_EQ(links[0].inputReportLength, 4097);
}

TEST_F(Link, OpensOnlyAMatchingListeningInterface)
{
    // Nobody listens yet.
    EXPECT_EQ(rawhid::createHidConnection(kVendor, kProduct, 129, 141), nullptr);
    DeviceSide device(path());
    EXPECT_EQ(rawhid::createHidConnection(kVendor, kProduct, 129, 142), nullptr);
    EXPECT_EQ(rawhid::createHidConnection(0x1234, 0, 0, 0), nullptr);
    auto any = rawhid::createHidConnection(0, 0, 0, 0);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->inputPayloadSize(), 4096);
    EXPECT_EQ(any->outputPayloadSize(), 64);
}

TEST_F(Link, ReportsArriveOnePayloadPerReportAndAFailedReadEndsTheRun)
{
    DeviceSide device(path());
    Received received;
    auto connection = rawhid::createHidConnection(
        kVendor, kProduct, 129, 141,
        [&](const uint8_t* data, int length) {
            std::lock_guard<std::mutex> lock(received.mutex);
            received.payloads.emplace_back(reinterpret_cast<const char*>(data), size_t(length));
            received.changed.notify_all();
        },
        [&](bool error) {
            std::lock_guard<std::mutex> lock(received.mutex);
            ++received.stops;
            received.stoppedWithError = error;
            received.changed.notify_all();
        });
    ASSERT_NE(connection, nullptr);
    device.accept();
    device.sendReport(std::string(1936, 'a'));
    device.sendReport("b");
    device.sendReport(""); // a report without payload reaches nobody
    device.sendReport("c");
    ASSERT_TRUE(received.waitFor([&] { return received.payloads.size() >= 3; }));
    device.hangUp();
    ASSERT_TRUE(received.waitFor([&] { return received.stops == 1; }));
    std::lock_guard<std::mutex> lock(received.mutex);
    EXPECT_EQ(received.payloads, (std::vector<std::string>{std::string(1936, 'a'), "b", "c"}));
    EXPECT_TRUE(received.stoppedWithError);
}

TEST_F(Link, SendCutsIntoPaddedReportsOnlyWhileRunning)
{
    DeviceSide device(path());
    auto connection = rawhid::createHidConnection(kVendor, kProduct, 129, 141);
    ASSERT_NE(connection, nullptr);
    device.accept();
    const std::string bytes(100, 'x');
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_FALSE(connection->send(data, 100)) << "not started";
    ASSERT_TRUE(connection->start([](const uint8_t*, int) {}, nullptr));
    EXPECT_FALSE(connection->start([](const uint8_t*, int) {}, nullptr)) << "second start";
    EXPECT_TRUE(connection->send(data, 0));
    EXPECT_TRUE(connection->send(data, 100));
    EXPECT_EQ(device.receiveReport(), std::string(1, '\0') + std::string(64, 'x'));
    EXPECT_EQ(device.receiveReport(), std::string(1, '\0') + std::string(36, 'x') + std::string(28, '\0'));
    connection->stop();
    EXPECT_FALSE(connection->send(data, 100)) << "after stop";
}

TEST(HidConnection, ThroughputLine)
{
    EXPECT_EQ(rawhid::HidConnection::throughputLine("hid", "received", 1310720, 10000000001LL),
              "[hid] Average HID received in last 10 seconds: 1.00 MBPS");
    // 0.726617 is cut, not rounded.
    EXPECT_EQ(rawhid::HidConnection::throughputLine("hid", "send", 1000000, 10500000000LL),
              "[hid] Average HID send in last 10 seconds: 0.72 MBPS");
}

} // namespace
