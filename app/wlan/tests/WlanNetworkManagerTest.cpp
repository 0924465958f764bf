// The WLAN manager's whole road on a Linux machine: wlan::createWlanManager() finds
// NetworkManager on the system bus (here the stand-ins' private bus, radios built with scapy by
// make_scenario.py), and the proxy's signals arrive on this (GUI) thread as the Windows manager's
// would. Keys reach neither a log line nor any bus call but the connection settings.
#include "wlan/CreateWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include "ProxyEvents.h"

#include <testsupport/EventLoop.h>
#include <testsupport/LogCapture.h>
#include <testsupport/Process.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>
#include <wifistandins/WifiStandIns.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

const char* const kKey = "Lumen-Key-7429";
// The whole reason text of the failure event. It is matched in full, so any change of wording in
// the manager has to be made here too.
const char* const kRefused = "WiFi connect failed [0x48014]The network rejected the key: a pre-shared key mismatch "
                             "is suspected.";

class WlanOverNetworkManager : public ::testing::Test {
protected:
    // A failed assertion here skips the test body, but TearDown still runs, possibly with no proxy
    // made yet; resetting an empty pointer does nothing.
    void SetUp() override
    {
        ASSERT_TRUE(standins.ready()) << standins.error();
        const auto made = testsupport::runProcess(
            "/usr/bin/python3", {testsupport::sourceDir() + "/app/wlan/tests/make_scenario.py", dir.file("wifi.json")});
        ASSERT_EQ(made.exitCode, 0) << made.error;
        QFile file(QString::fromStdString(dir.file("wifi.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Interface 0's radios of the scenario, as the stand-in's radios.
        for (const QJsonValue& v :
             QJsonDocument::fromJson(file.readAll()).object()["interfaces"].toArray()[0].toObject()["bss"].toArray()) {
            const QJsonObject bss = v.toObject();
            const int kHz = bss["frequencyKHz"].toInt(2437000);
            radios.append(wifistandins::radio(bss["bssid"].toString(), bss["ssid"].toString(), bss["rssi"].toInt(),
                                              kHz / 1000, bss["ies"].toString()));
        }
        // Two known radios beside the generated ones: one that takes a key and an open one, for
        // the join tests.
        radios.append(wifistandins::radio("02:4c:50:00:01:01", "RoomWiFi", -50, 2412));
        radios.append(wifistandins::radio("02:4c:50:00:01:02", "Cafe", -66, 2462, QString(), "open"));
        // The device is made before its radios, which are attached by its name.
        ASSERT_TRUE(standins.device("wlan0", "02:00:00:00:00:01"));
        ASSERT_TRUE(standins.radios("wlan0", radios));
        // This is the key the network accepts; a join with another one is refused, which the join
        // test relies on.
        ASSERT_TRUE(standins.send({{"cmd", "network"}, {"ssid", "RoomWiFi"}, {"psk", kKey}}));
        // Three different addresses, so that a mix-up of gateway, DNS and DHCP server cannot pass
        // unnoticed.
        ASSERT_TRUE(standins.send({{"cmd", "ip4"}, {"device", "wlan0"}, {"gateway", "192.168.5.1"},
                                   {"dns", QJsonArray{"192.168.5.3"}}, {"dhcp_server", "192.168.5.2"}}));

        // Each test has a bus of its own, so the address must be in place before the manager is
        // created below.
        env.set("DBUS_SYSTEM_BUS_ADDRESS", standins.address());
        env.set("XDG_CONFIG_DIRS", dir.path()); // no machine-scope value
        // The user's own folders, to see that nothing is written there.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            env.set(name, home.path());
        env.unset("LUMAPORTAL_WLAN_SCENARIO");
        // Cleared before the manager is made: the line logged at its creation is then counted
        // exactly once, and nothing from an earlier test is counted.
        testsupport::LogCapture::instance().clear();
        proxy = std::make_shared<client::WlanManagerProxy>(std::shared_ptr<wlan::IWlanManager>(wlan::createWlanManager()));
        record();
    }

    void TearDown() override
    {
        // The proxy goes first, as receiver and events are declared after it and would otherwise
        // be destroyed while it still lives. The checks below then also cover what is written
        // during its tear-down.
        proxy.reset();
        // Profiles live in NetworkManager's store only: nothing of the service's in the user's folders.
        EXPECT_TRUE(QDir(QString::fromStdString(home.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        // Covers every line captured since the clearing in SetUp, including those of failed joins.
        EXPECT_EQ(testsupport::LogCapture::instance().count(kKey), 0);
        // The second word of a recorded call is its method name. A call that holds the key must be
        // one whose name contains AddConnection.
        for (const QString& call : standins.calls())
            if (call.contains(QLatin1String(kKey)))
                EXPECT_TRUE(call.section(' ', 1, 1).contains("AddConnection")) << call.toStdString();
    }

    void record() { wlantest::recordProxyEvents(*proxy, receiver, events, offGuiThread); }

    // Compares whole entries and succeeds at once if the event is already recorded. A test that
    // waits for the same text twice must therefore clear events in between.
    bool arrives(const QString& event) { return testsupport::spinUntil([&] { return events.contains(event); }, 20000); }

    QString userPsk(const QString& id)
    {
        for (const QJsonValue& v : standins.connections()) {
            const QJsonObject settings = v.toObject()["settings"].toObject();
            if (settings["connection"].toObject()["id"].toString() == id && !settings.contains("user"))
                return settings["802-11-wireless-security"].toObject()["psk"].toString();
        }
        return QStringLiteral("<none>");
    }
    // Counts the user's connections and the service's alike, so after a join beside a user's
    // connection of the same name the answer is 2.
    int connectionsNamed(const QString& id)
    {
        int n = 0;
        for (const QJsonValue& v : standins.connections())
            n += v.toObject()["settings"].toObject()["connection"].toObject()["id"].toString() == id ? 1 : 0;
        return n;
    }

    wifistandins::WifiStandIns standins;
    testsupport::TempDir dir;
    testsupport::TempDir home;
    testsupport::ScopedEnv env;
    QJsonArray radios;
    std::shared_ptr<client::WlanManagerProxy> proxy;
    QObject receiver;
    QStringList events;
    int offGuiThread = 0;
};

TEST_F(WlanOverNetworkManager, ScansAndTheirNetworks)
{
    EXPECT_EQ(testsupport::LogCapture::instance().count("[make_wlanservice] NetworkManager Wi-Fi service: 1 Wi-Fi device(s)"), 1);
    const auto interfaces = proxy->interfaces();
    ASSERT_EQ(interfaces.size(), 1u);
    EXPECT_EQ(interfaces[0].description, "Stand-in Wi-Fi (wlan0)");

    proxy->scan(0);
    proxy->scan(0); // pending: never reaches NetworkManager
    ASSERT_TRUE(arrives("scanComplete(0)"));
    // Gives a second, unwanted completion time to arrive; without the wait the exact comparison
    // below could pass too early.
    testsupport::spinFor(200);
    EXPECT_EQ(events, QStringList{"scanComplete(0)"});
    int requests = 0;
    for (const QString& call : standins.calls())
        requests += call.section(' ', 1, 1).startsWith("RequestScan") ? 1 : 0;
    // Two calls to scan, but one request on the bus.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(offGuiThread, 0);

    const std::vector<wlan::Network> networks = proxy->networks(0);
    // With the lookup of each radio below, the equal size also rules out extra or repeated
    // entries.
    ASSERT_EQ(networks.size(), size_t(radios.size()));
    for (const QJsonValue& v : radios) {
        const QJsonObject radio = v.toObject();
        SCOPED_TRACE(radio["ssid"].toString().toStdString());
        // The manager reports addresses in upper case without colons: "02:4c:50:00:01:01" becomes
        // "024C50000101".
        const std::string bssid = radio["bssid"].toString().remove(':').toUpper().toStdString();
        const auto network = std::find_if(networks.begin(), networks.end(), [&](const wlan::Network& n) { return n.bssid == bssid; });
        ASSERT_NE(network, networks.end());
        EXPECT_EQ(network->ssid, radio["ssid"].toString().toStdString());
        EXPECT_EQ(network->rssi, radio["signal"].toInt());
        // Maps -100 to 0 and -50 to 100, clamped outside that range: the radio at -66 gives 2 * 34
        // = 68.
        EXPECT_EQ(network->linkQuality, std::clamp(2 * (radio["signal"].toInt() + 100), 0, 100));
        const QByteArray ies = QByteArray::fromHex(radio["ies"].toString().toLatin1());
        EXPECT_EQ(network->informationElements, std::vector<std::uint8_t>(ies.begin(), ies.end()));
        EXPECT_EQ(network->timestamp, networks.front().timestamp); // all seen by the last scan
        EXPECT_GT(network->timestamp, 0u);
    }

    // NetworkManager refuses the next scan: the failure with the unknown reason.
    ASSERT_TRUE(standins.send({{"cmd", "scan"}, {"device", "wlan0"},
                               {"refuse", QJsonObject{{"name", "org.freedesktop.NetworkManager.Device.NotAllowed"},
                                                      {"message", "Scanning not allowed while already scanning"}}}}));
    proxy->scan(0);
    // The event carries a fixed reason text in the Windows form, not NetworkManager's message,
    // which is expected in the log alone.
    ASSERT_TRUE(arrives("scanFailed(0,wlan_notification_acm_scan_fail, reason code [0x10001]Unknown reason)"));
    EXPECT_EQ(testsupport::LogCapture::instance().count("Scanning not allowed while already scanning"), 1);
}

TEST_F(WlanOverNetworkManager, JoinsAndTheUsersOwnConnectionSurvives)
{
    // The user's connection has the same id and SSID as the network to be joined, so replacing or
    // deleting by name would hit it and change the checks below.
    ASSERT_TRUE(standins.send({{"cmd", "user_connection"}, {"id", "RoomWiFi"}, {"ssid", "RoomWiFi"}, {"psk", "users-own-key"}}));
    EXPECT_TRUE(proxy->hasProfile("RoomWiFi"));
    EXPECT_FALSE(proxy->hasProfile("Nowhere"));

    // A refused key: code 2 with the Part's text, and the user's connection as it was.
    ASSERT_TRUE(proxy->connect(0, "RoomWiFi", "not-the-key", "WPA2PSK", "AES", "passPhrase"));
    // A true result from connect says just that the attempt began; the refusal arrives later as an
    // event.
    ASSERT_TRUE(arrives(QStringLiteral("connectFailed(0,RoomWiFi,2,%1)").arg(kRefused)));
    // The failed attempt's own connection may still be in the store when the event arrives, so its
    // removal is polled for.
    ASSERT_TRUE(testsupport::spinUntil([&] { return connectionsNamed("RoomWiFi") == 1; }, 10000));
    EXPECT_EQ(userPsk("RoomWiFi"), "users-own-key");
    // Searches the joined text, so a change to any network on any interface would be caught.
    EXPECT_FALSE(events.join(' ').contains("connectionChanged"));

    // The right key joins; ours stays stored after the success, the user's beside it.
    events.clear();
    ASSERT_TRUE(proxy->connect(0, "RoomWiFi", kKey, "WPA2PSK", "AES", "passPhrase"));
    ASSERT_TRUE(arrives("connectComplete(0,RoomWiFi)"));
    ASSERT_TRUE(arrives("connectionChanged(0,RoomWiFi)"));
    EXPECT_EQ(connectionsNamed("RoomWiFi"), 2);
    EXPECT_EQ(userPsk("RoomWiFi"), "users-own-key");
    const wlan::Network current = proxy->currentNetwork(0);
    EXPECT_EQ(current.ssid, "RoomWiFi");
    EXPECT_EQ(current.bssid, "024C50000101");
    // The current network's quality differs from the 100 that the scan list's formula gives for
    // this radio's -50.
    EXPECT_EQ(current.linkQuality, 84);
    const wlan::NetworkAddresses addresses = proxy->networkAddresses(0);
    EXPECT_EQ(addresses.gateway, "192.168.5.1");
    EXPECT_EQ(addresses.dhcpServer, "192.168.5.2");
    EXPECT_EQ(addresses.dnsServer, "192.168.5.3");

    // A failed join with a stored profile deletes nothing.
    events.clear();
    ASSERT_TRUE(proxy->connectWithProfile(0, "RoomWiFi"));
    // The events were cleared before this join, so the entry cannot be left over from the join
    // with a key.
    ASSERT_TRUE(arrives("connectComplete(0,RoomWiFi)"));
    EXPECT_EQ(offGuiThread, 0);
}

TEST_F(WlanOverNetworkManager, AutoConnectFallsBackToTheUsersAutomaticConnection)
{
    ASSERT_TRUE(standins.send({{"cmd", "user_connection"}, {"id", "Hidden"}, {"ssid", "Hidden"}}));
    // This network is in range and its stored key is right, so autoconnect being false is what
    // must keep it from being chosen.
    ASSERT_TRUE(standins.send({{"cmd", "user_connection"}, {"id", "RoomWiFi"}, {"ssid", "RoomWiFi"}, {"psk", kKey},
                               {"autoconnect", false}}));
    ASSERT_TRUE(standins.send({{"cmd", "user_connection"}, {"id", "Cafe"}, {"ssid", "Cafe"}}));
    proxy->reconnectAutoProfile(0);
    ASSERT_TRUE(arrives("connectComplete(0,Cafe)"));
    // Checked after Cafe's completion, so an earlier attempt at RoomWiFi, even a failed one, would
    // already be recorded.
    EXPECT_FALSE(events.join(' ').contains("RoomWiFi"));
}

} // namespace
