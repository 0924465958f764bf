// The whole road: a scenario file named by LUMAPORTAL_WLAN_SCENARIO (radios built with scapy), the
// manager from wlan::createWlanManager() behind the proxy, and the proxy's signals on this (GUI)
// thread. The key never reaches a log line or the service's call log.
#include "../../connection/tests/LogLines.h"
#include "wlan/CreateWlanManager.h"
#include "wlan/TextConversion.h"
#include "wlan/WlanManagerProxy.h"

#include "ProxyEvents.h"

#include <testsupport/EventLoop.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <wlanservice/SimulatedWlanService.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using wlanservice::SimulatedWlanService;

const char* const kKey = "Lumen-Key-7429";
const char* const kRefused = "WiFi connect failed [0x48014]The network rejected the key: a pre-shared key mismatch "
                             "is suspected.";

class WlanScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new testsupport::TempDir;
        const auto made = testsupport::runProcess(
            "/usr/bin/python3", {testsupport::sourceDir() + "/app/wlan/tests/make_scenario.py", dir->file("wifi.json")});
        ASSERT_EQ(made.exitCode, 0) << made.error;
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(dir, nullptr);
        connectiontest::takeLines();
        env.set("LUMAPORTAL_WLAN_SCENARIO", dir->file("wifi.json"));
        proxy = std::make_shared<client::WlanManagerProxy>(std::shared_ptr<wlan::IWlanManager>(wlan::createWlanManager()));
        service = SimulatedWlanService::lastMade();
        ASSERT_NE(service, nullptr);
        record();
    }

    void TearDown() override
    {
        proxy.reset();
        for (const std::string& line : connectiontest::takeLines())
            EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        if (service) {
            for (const std::string& call : service->calls())
                EXPECT_EQ(call.find(kKey), std::string::npos) << call;
        }
    }

    void record() { wlantest::recordProxyEvents(*proxy, receiver, events, offGuiThread); }

    bool arrives(const QString& event)
    {
        return testsupport::spinUntil([&] { return events.contains(event); }, 10000);
    }

    void outcome(const std::string& ssid, std::uint32_t code, std::uint32_t reason, const char* reportedSsid = nullptr)
    {
        wlanservice::ConnectOutcome o;
        wlanservice::ConnectNotification n;
        n.code = code;
        n.reason = reason;
        if (reportedSsid) {
            n.hasSsid = true;
            n.ssid = wlanservice::makeSsid(reportedSsid);
        }
        o.notifications = {n};
        service->setConnectOutcome(ssid, o);
    }

    std::string stored(const std::u16string& name)
    {
        const auto document = service->storedProfile(0, name);
        return document ? wlan::utf16ToUtf8(*document) : std::string("<none>");
    }

    static testsupport::TempDir* dir;
    testsupport::ScopedEnv env;
    std::shared_ptr<client::WlanManagerProxy> proxy;
    std::shared_ptr<SimulatedWlanService> service;
    QObject receiver;
    QStringList events;
    int offGuiThread = 0;
};

testsupport::TempDir* WlanScenario::dir = nullptr;

TEST_F(WlanScenario, ScansAndTheirNetworks)
{
    EXPECT_GE(connectiontest::countContaining(connectiontest::takeLines(),
                                              "[make_wlanservice] Simulated Wi-Fi service playing the scenario"),
              1);
    const auto interfaces = proxy->interfaces();
    ASSERT_EQ(interfaces.size(), 2u);
    EXPECT_EQ(interfaces[0].description, "Simulated Wi-Fi 0 \xc3\xa9t\xc3\xa9");

    proxy->scan(0);
    proxy->scan(0); // pending: never reaches the service
    ASSERT_TRUE(arrives("scanComplete(0)"));
    EXPECT_EQ(events, QStringList{"scanComplete(0)"});
    const std::vector<std::string> calls = service->calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "scan 0"), 1);
    EXPECT_EQ(offGuiThread, 0);

    // The records against the scenario's own radios.
    QFile file(QString::fromStdString(dir->file("wifi.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray radios =
        QJsonDocument::fromJson(file.readAll()).object()["interfaces"].toArray()[0].toObject()["bss"].toArray();
    const std::vector<wlan::Network> networks = proxy->networks(0);
    ASSERT_EQ(networks.size(), size_t(radios.size()));
    for (size_t i = 0; i < networks.size(); ++i) {
        const QJsonObject radio = radios[int(i)].toObject();
        SCOPED_TRACE(radio["ssid"].toString().toStdString());
        EXPECT_EQ(networks[i].ssid, radio["ssid"].toString().toStdString());
        EXPECT_EQ(networks[i].bssid, radio["bssid"].toString().remove(':').toUpper().toStdString());
        EXPECT_EQ(networks[i].rssi, radio["rssi"].toInt());
        EXPECT_EQ(networks[i].linkQuality, radio["linkQuality"].toInt());
        EXPECT_EQ(networks[i].timestamp, std::uint32_t(radio["timestamp"].toString().toULongLong() / 10000));
        const QByteArray ies = QByteArray::fromHex(radio["ies"].toString().toLatin1());
        EXPECT_EQ(networks[i].informationElements, std::vector<std::uint8_t>(ies.begin(), ies.end()));
    }
    EXPECT_EQ(networks[0].timestamp, 12345u); // the timer's quotient kept to its low 32 bits

    wlanservice::ScanBehaviour failing;
    failing.outcome = wlanservice::ScanBehaviour::Fail;
    failing.reason = wlanservice::kReasonUnknown;
    service->setScanBehaviour(0, failing);
    proxy->scan(0);
    ASSERT_TRUE(arrives("scanFailed(0,wlan_notification_acm_scan_fail, reason code [0x10001]Unknown reason)"));
    EXPECT_EQ(offGuiThread, 0);
}

TEST_F(WlanScenario, JoinStoresTheSecuredDocument)
{
    ASSERT_TRUE(proxy->connect(0, "RoomWiFi", kKey, "WPA2PSK", "AES", "passPhrase"));
    EXPECT_EQ(stored(u"RoomWiFi"),
              testsupport::readFile(testsupport::sourceDir() + "/app/wlan/tests/golden/secured-profile.xml"));
    ASSERT_TRUE(arrives("connectionChanged(0,RoomWiFi)"));
    ASSERT_TRUE(arrives("connectComplete(0,RoomWiFi)"));
    EXPECT_EQ(events.size(), 2);
    EXPECT_EQ(offGuiThread, 0);
    EXPECT_EQ(proxy->currentNetwork(0).ssid, "RoomWiFi");
    EXPECT_TRUE(proxy->hasProfile("RoomWiFi")); // the profile stays after a success
}

TEST_F(WlanScenario, FailedJoins)
{
    struct Case {
        std::uint32_t reason;
        QString expected;
    };
    const Case cases[] = {
        {wlanservice::kReasonPskMismatchSuspected, QStringLiteral("connectFailed(0,RoomWiFi,2,%1)").arg(kRefused)},
        {0x30002, QStringLiteral("connectFailed(0,RoomWiFi,1,WiFi connect failed [0x30002]The network is not "
                                 "available.)")},
    };
    for (const Case& c : cases) {
        events.clear();
        outcome("RoomWiFi", wlanservice::kAcmConnectionAttemptFail, c.reason);
        ASSERT_TRUE(proxy->connect(0, "RoomWiFi", kKey, "WPA2PSK", "AES", "passPhrase"));
        ASSERT_TRUE(arrives(c.expected));
        EXPECT_EQ(stored(u"RoomWiFi"), "<none>"); // the temporary profile went before the event
    }

    // An event for another network: only the connection change; the requested one still ends later.
    events.clear();
    outcome("RoomWiFi", wlanservice::kAcmConnectionComplete, 0, "Guest");
    ASSERT_TRUE(proxy->connect(0, "RoomWiFi", kKey, "WPA2PSK", "AES", "passPhrase"));
    ASSERT_TRUE(arrives("connectionChanged(0,Guest)"));
    service->raiseConnection(0, "RoomWiFi", wlanservice::kAcmConnectionComplete, 0);
    ASSERT_TRUE(arrives("connectComplete(0,RoomWiFi)"));
    EXPECT_FALSE(events.contains("connectComplete(0,Guest)"));
    EXPECT_TRUE(events.filter("connectFailed").isEmpty());
    EXPECT_EQ(offGuiThread, 0);
}

TEST_F(WlanScenario, TheUsersProfileSurvivesFailedJoins)
{
    const std::u16string users =
        u"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
        u"<name>RoomWiFi</name><SSIDConfig><SSID><name>RoomWiFi</name></SSID></SSIDConfig>"
        u"<connectionMode>auto</connectionMode><MSM><security><sharedKey><keyType>passPhrase</keyType>"
        u"<protected>false</protected><keyMaterial>users-own-key</keyMaterial></sharedKey></security></MSM>"
        u"</WLANProfile>";
    service->storeUserProfile(0, {u"RoomWiFi", users, 0});
    outcome("RoomWiFi", wlanservice::kAcmConnectionAttemptFail, wlanservice::kReasonPskMismatchSuspected);

    ASSERT_TRUE(proxy->connect(0, "RoomWiFi", kKey, "WPA2PSK", "AES", "passPhrase"));
    ASSERT_TRUE(arrives(QStringLiteral("connectFailed(0,RoomWiFi,2,%1)").arg(kRefused)));
    EXPECT_EQ(service->storedProfile(0, u"RoomWiFi"), users);

    events.clear();
    ASSERT_TRUE(proxy->connectWithProfile(0, "RoomWiFi"));
    ASSERT_TRUE(arrives(QStringLiteral("connectFailed(0,RoomWiFi,2,%1)").arg(kRefused)));
    EXPECT_EQ(service->storedProfile(0, u"RoomWiFi"), users);
}

TEST_F(WlanScenario, AddressesOfTheJoinedNetwork)
{
    const wlan::NetworkAddresses addresses = proxy->networkAddresses(0);
    EXPECT_EQ(addresses.gateway, "192.168.5.1");
    EXPECT_EQ(addresses.dhcpServer, "192.168.5.2");
    EXPECT_EQ(addresses.dnsServer, "192.168.5.3");
    EXPECT_EQ(proxy->dnsServerAddress(0), "192.168.5.3");
    EXPECT_EQ(proxy->gatewayAddress(1), ""); // no adapter named after interface 1
}

} // namespace
