// The finder over the real discovery engine and the Wi-Fi layer's simulated service, against the
// discovery peers of a namespace of the test's own: radios built with scapy, an SSDP responder for
// Room A and a dnslib mDNS responder for Room C. Runs again alone inside that namespace.
#include "ListModelFixture.h"
#include "NetworkFixture.h"
#include "Radios.h"

#include "discovery/DeviceFinder.h"
#include "sslogger/SSUnit.h"
#include "wlan/CreateWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include <testsupport/EventLoop.h>
#include <testsupport/NamespacedTest.h>
#include <testsupport/ScopedEnv.h>
#include <testsupport/TempDir.h>

#include <QJsonArray>

using namespace discoverytest;

namespace {

const char* const kMarker = "LUMA_DEVICE_FINDER_NETNS";

// One shown row, cut down to the columns that the scan and the two peers decide between them.
struct Row {
    QString name, ip, bssid, serialNumber, productName;
    int quality;
    bool operator==(const Row& o) const
    {
        return name == o.name && ip == o.ip && bssid == o.bssid && serialNumber == o.serialNumber
            && productName == o.productName && quality == o.quality;
    }
};

// Keeps the order of the model, so comparing two results checks the sorting as well as the
// contents.
std::vector<Row> rowsOf(const BaseunitListModel& model)
{
    std::vector<Row> rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QVariantMap r = model.get(i);
        rows.push_back({r.value("name").toString(), r.value("ip").toString(), r.value("bssid").toString(),
                        r.value("serialNumber").toString(), r.value("productName").toString(),
                        r.value("quality").toInt()});
    }
    return rows;
}

// One line per row, fields split by bars, so that a failed wait shows how far the list had got.
std::string describe(const std::vector<Row>& rows)
{
    std::string text;
    for (const Row& r : rows)
        text += (r.name + "|" + r.ip + "|" + r.bssid + "|" + r.serialNumber + "|" + r.productName + "|"
                 + QString::number(r.quality) + "\n")
                    .toStdString();
    return text;
}

} // namespace

// Runs the same scenario twice, with the scan and with network discovery coming first, and expects
// the same list both times. Room A has a radio and an SSDP answer that must merge into one entry,
// RoomB has only a radio, and Room C has only an mDNS answer.
TEST(FinderInNamespace, OneListOfRadiosAndDiscoveredBaseUnitsWhicheverAnswersFirst)
{
    // The string has to equal the suite and test name, because it selects the test to run again;
    // rename both together.
    if (!testsupport::runsInOwnNetworkNamespace("FinderInNamespace.OneListOfRadiosAndDiscoveredBaseUnitsWhicheverAnswersFirst",
                                                kMarker))
        return;
    DiscoveryNetwork network;
    ASSERT_TRUE(network.up(false));
    auto ssdp = network.startPeer({"ssdp", "--bind", "10.99.0.4", "--hostname", "Room A", "--location",
                                   "10.99.0.4:6542", "--server", "TK-9", "--serial", "123456"});
    auto mdns = network.startPeer({"mdns", "--bind", "10.99.0.5", "--name", "Room C", "--port", "6542", "--txt",
                                   "guid=G3", "serialnumber=999"});
    ASSERT_TRUE(ssdp && mdns);

    testsupport::TempDir dir;
    const std::string made = findertest::makeRadios("scenario", dir.file("wifi.json"));
    ASSERT_TRUE(made.empty()) << made;
    testsupport::ScopedEnv env;
    // Set before createWlanManager() below, so that the simulated service finds its scenario when
    // it is made.
    env.set("LUMAPORTAL_WLAN_SCENARIO", dir.file("wifi.json"));
    auto proxy = std::make_shared<client::WlanManagerProxy>(std::shared_ptr<wlan::IWlanManager>(wlan::createWlanManager()));
    ASSERT_EQ(proxy->interfaces().size(), 1u);

    // Sorted by falling quality. RoomB has no address because no peer answers for it, and its SSID
    // serves as its name. Room C has no radio, so its quality is 0 and the guid G3 from its TXT
    // record stands in the bssid column.
    const std::vector<Row> expected{
        {"Room A", "10.99.0.4", "0A0B0C112233", "123456", "TK-9", 90},
        {"RoomB", "", "02A0C100000B", "", "", 60},
        {"Room C", "10.99.0.5", "G3", "999", "", 0},
    };
    for (const bool scanFirst : {true, false}) {
        SCOPED_TRACE(scanFirst ? "scan first" : "discovery first");
        // Each pass gets its own finder and list, while the proxy and the peers are shared. The
        // tester is declared last and so is destroyed before the model and the finder.
        const std::shared_ptr<DeviceFinder> finder = DeviceFinder::create(proxy);
        const std::shared_ptr<BaseunitListModel> model = finder->baseunitListModel();
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        if (!scanFirst)
            proxy->startMockWiFi(); // no radio is visible until discovery has answered
        finder->initialise();
        finder->startScan(0);
        finder->startDiscovery();
        if (!scanFirst) {
            // Both answers must be in the list before the radios appear; otherwise this pass would
            // not test the order it is named for.
            ASSERT_TRUE(testsupport::spinUntil(
                [&] { return model->findByName("Room A") && model->findByBssid("G3"); }, 30000));
            proxy->stopMockWiFi();
            finder->findBaseUnitFromWiFi();
        }
        // The beacon alone already makes Room A's row: wait for the SSDP answer merged into it too.
        const bool listed = testsupport::spinUntil(
            [&] {
                const auto roomA = model->findByName("Room A");
                // The lookup may return null while the list is still filling, hence the check
                // before the flag is read.
                return rowsOf(*model) == expected && roomA && roomA->networkDiscovered;
            },
            30000);
        ASSERT_TRUE(listed) << describe(rowsOf(*model));

        // items() also holds entries that have no row, so a leftover second entry for Room A would
        // show up here even if the rows looked right.
        EXPECT_EQ(model->items().size(), 3u); // Room A is one entry
        const auto roomA = model->findByName("Room A");
        ASSERT_NE(roomA, nullptr);
        EXPECT_TRUE(roomA->networkDiscovered);
        // The SSID comes from the radio and networkDiscovered from the SSDP answer: together they
        // show that one entry holds both sources.
        EXPECT_EQ(roomA->ssid, "RoomA-WiFi");
        ASSERT_NE(model->findBySsid("RoomB"), nullptr);
        EXPECT_EQ(model->findBySsid("RoomB")->bssid, "02A0C100000B");
        ASSERT_NE(model->findByBssid("G3"), nullptr);
        EXPECT_EQ(model->findByBssid("G3")->meetingRoomName, "Room C");
        // These two radios belong to no Base Unit. They must stay out of the list and turn up in
        // the dump below instead.
        EXPECT_EQ(model->findBySsid("WIVIA-guest"), nullptr);
        EXPECT_EQ(model->findBySsid("Office"), nullptr);

        SSLogger::SSDebugUnit dump("finder");
        ASSERT_TRUE(finder->dumpState(&dump));
        QStringList others;
        for (const QJsonValue& v : dump.values().value("nonLumaportalWiFiList").toArray())
            others << v.toString();
        // The order of the dump is not part of the check, so it is sorted before the comparison.
        others.sort();
        EXPECT_EQ(others, (QStringList{"bssid: 001A2B3C4D5E, ssid: Office", "bssid: 02A0C200000C, ssid: WIVIA-guest"}));
        // Stopped at the end of each pass, so the next finder starts on a proxy that this one no
        // longer scans through.
        finder->stopDiscovery();
        finder->stopScan();
    }
    // The peers are bound to addresses of this network, so they finish before it is taken down.
    mdns->finish();
    ssdp->finish();
    network.down();
}
