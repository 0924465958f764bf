// The proxy with its mock, and the null manager, as the client sees them: which manager answers,
// whose events become signals (each once, on this GUI thread), and tear-down while tasks run.
// Built to run under ThreadSanitizer as well.
#include "../../connection/tests/LogLines.h"
#include "ManagerTestSupport.h"
#include "wlan/NullWlanManager.h"
#include "wlan/ScriptedWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <testsupport/EventLoop.h>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace {

wlan::Network network(const std::string& ssid, int rssi)
{
    wlan::Network n;
    n.ssid = ssid;
    n.bssid = "02AB00000001";
    n.rssi = rssi;
    n.linkQuality = 40;
    n.timestamp = 77;
    return n;
}

class Proxy : public ::testing::Test {
protected:
    void SetUp() override
    {
        real = std::make_shared<client::ScriptedWlanManager>();
        real->setNetwork(0, "Office");
        proxy = std::make_unique<client::WlanManagerProxy>(real);
        QObject::connect(proxy.get(), &client::WlanManagerProxy::sgScanComplete, &receiver, [this](int id) {
            scans << id;
            offGuiThread += QThread::currentThread() != QCoreApplication::instance()->thread() ? 1 : 0;
        });
        QObject::connect(proxy.get(), &client::WlanManagerProxy::sgConnectionChanged, &receiver,
                         [this](int, std::string ssid) { changes << QString::fromStdString(ssid); });
    }
    // Events raised before are delivered (one queue, in order) once this one has arrived.
    void witness(const std::string& ssid)
    {
        real->reportConnectionChanged(0, ssid);
        ASSERT_TRUE(testsupport::spinUntil([&] { return changes.contains(QString::fromStdString(ssid)); }, 10000));
    }
    bool scansReach(int count)
    {
        return testsupport::spinUntil([&] { return scans.size() >= count; }, 10000);
    }

    std::shared_ptr<client::ScriptedWlanManager> real;
    std::unique_ptr<client::WlanManagerProxy> proxy;
    QObject receiver;
    QList<int> scans;
    QStringList changes;
    int offGuiThread = 0;
};

TEST_F(Proxy, MockPeriod)
{
    real->reportScanComplete(0);
    witness("before");
    EXPECT_EQ(scans, QList<int>{0});

    proxy->startMockWiFi();
    real->reportScanComplete(7); // the real manager's events reach nobody now
    proxy->setCachedNetworks({network("Lab", -40), network("Guest", -70)});
    ASSERT_TRUE(scansReach(2));
    EXPECT_EQ(scans, (QList<int>{0, 0}));
    const auto mocked = proxy->networks(3);
    ASSERT_EQ(mocked.size(), 2u);
    EXPECT_EQ(mocked[1].ssid, "Guest");
    EXPECT_EQ(mocked[1].rssi, -70);
    EXPECT_FALSE(proxy->connect(0, "Lab", "k", "WPA2PSK", "AES", "passPhrase")); // the mock answers
    EXPECT_EQ(proxy->gatewayAddress(0), "127.0.0.1");
    EXPECT_TRUE(proxy->currentNetwork(0).ssid.empty());
    proxy->scan(0);
    proxy->reconnectAutoProfile(0);
    proxy->disconnect(0);
    EXPECT_EQ(real->calls(), (std::vector<std::string>{"scan(0)", "reconnectAutoProfile(0)", "disconnect(0)"}));

    proxy->stopMockWiFi();
    EXPECT_TRUE(proxy->networks(0).empty()); // the real manager's, the mock's list is gone
    EXPECT_EQ(proxy->currentNetwork(0).ssid, "Office");
    real->reportScanComplete(0);
    witness("after");
    EXPECT_EQ(scans, (QList<int>{0, 0, 0}));
    EXPECT_EQ(changes, (QStringList{"before", "after"}));
    EXPECT_EQ(offGuiThread, 0);
}

TEST_F(Proxy, StartsAndStopsInAnyNumber)
{
    proxy->stopMockWiFi(); // no mock: nothing changes, the real events come once
    real->reportScanComplete(0);
    witness("one");
    EXPECT_EQ(scans.size(), 1);

    proxy->startMockWiFi();
    proxy->setCachedNetworks({network("Lab", -40)});
    proxy->startMockWiFi(); // a fresh mock, empty of networks
    EXPECT_TRUE(proxy->networks(0).empty());
    proxy->setCachedNetworks({});
    ASSERT_TRUE(scansReach(3));
    proxy->stopMockWiFi();
    proxy->stopMockWiFi();
    witness("two"); // any duplicate of the mocks' events was posted before the mocks went
    EXPECT_EQ(scans.size(), 3);
    EXPECT_TRUE(proxy->networks(0).empty());

    proxy->setCachedNetworks({network("Lab", -40)}); // no mock: nothing
    real->reportScanComplete(0);
    witness("three");
    EXPECT_EQ(scans.size(), 4);
}

TEST_F(Proxy, ListenerSetThroughTheProxyReachesTheActiveManager)
{
    auto events = std::make_shared<wlantest::Events>();
    proxy->startMockWiFi();
    proxy->setEventListener(events);
    proxy->setCachedNetworks({});
    ASSERT_TRUE(events->waitFor("scanComplete(0)"));
}

TEST(NullWlanManager, AnswersEmptyAndReportsCachedNetworks)
{
    connectiontest::takeLines();
    auto events = std::make_shared<wlantest::Events>();
    {
        client::NullWlanManager manager;
        EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(),
                                                  "[NullWlanManager::NullWlanManager] null wlan manager created"),
                  1);
        manager.setEventListener(events);
        const wlan::NetworkAddresses addresses = manager.networkAddresses(5);
        EXPECT_EQ(addresses.gateway, "127.0.0.1");
        EXPECT_EQ(addresses.dhcpServer, "127.0.0.1");
        EXPECT_EQ(addresses.dnsServer, "127.0.0.1");
        EXPECT_EQ(manager.currentInterfaceId(), 0);
        EXPECT_FALSE(manager.connect(0, "A", "k", "WPA2PSK", "AES", "passPhrase"));
        EXPECT_FALSE(manager.connectWithProfile(0, "A"));
        EXPECT_FALSE(manager.hasProfile("A"));
        EXPECT_TRUE(manager.interfaces().empty());
        EXPECT_TRUE(manager.networks(0).empty());
        manager.scan(0);

        manager.setCachedNetworks({network("Lab", -40)});
        manager.setCachedNetworks({network("Guest", -50), network("Cafe", -60)});
        ASSERT_TRUE(events->waitForCount("scanComplete(0)", 2));
        const auto networks = manager.networks(9);
        ASSERT_EQ(networks.size(), 2u);
        EXPECT_EQ(networks[0].ssid, "Guest");
        manager.setCachedNetworks({});
        EXPECT_TRUE(manager.networks(0).empty());
    } // waits for its last task
    EXPECT_EQ(events->events(), std::vector<std::string>(3, "scanComplete(0)")); // scan raised nothing
}

// As the real manager of the client run from the Button.
TEST(NullWlanManager, BehindTheProxy)
{
    client::WlanManagerProxy proxy(std::make_shared<client::NullWlanManager>());
    int scans = 0;
    QObject receiver;
    QObject::connect(&proxy, &client::WlanManagerProxy::sgScanComplete, &receiver, [&](int) { ++scans; });
    proxy.scan(0);
    EXPECT_TRUE(proxy.networks(0).empty());
    EXPECT_FALSE(proxy.connect(0, "A", "k", "WPA2PSK", "AES", "passPhrase"));
    EXPECT_EQ(proxy.networkAddresses(0).dnsServer, "127.0.0.1");
    proxy.startMockWiFi();
    proxy.setCachedNetworks({});
    ASSERT_TRUE(testsupport::spinUntil([&] { return scans == 1; }, 10000));
    // A missing manager is a null one.
    client::WlanManagerProxy empty(nullptr);
    EXPECT_EQ(empty.gatewayAddress(0), "127.0.0.1");
}

// Tear-down while events are on their way: nothing is left running and nothing is touched after.
TEST(WlanManagerProxy, DestructionWhileTasksRun)
{
    for (int round = 0; round < 20; ++round) {
        wlanservice::Scenario scenario;
        scenario.interfaces.resize(1);
        scenario.interfaces[0].scan.delayMs = round % 3;
        scenario.interfaces[0].bss = {};
        auto service = std::make_shared<wlanservice::SimulatedWlanService>(scenario);
        auto proxy = std::make_unique<client::WlanManagerProxy>(std::make_shared<wlan::WindowsWlanManager>(service));
        QObject receiver;
        QObject::connect(proxy.get(), &client::WlanManagerProxy::sgScanComplete, &receiver, [] {});
        proxy->scan(0);
        service->systemScan(0);
        proxy->startMockWiFi();
        proxy->setCachedNetworks({network("Lab", -40)});
        proxy->setCachedNetworks({});
        if (round % 2)
            QCoreApplication::processEvents();
        proxy.reset();
        QCoreApplication::processEvents();
    }
}

} // namespace
