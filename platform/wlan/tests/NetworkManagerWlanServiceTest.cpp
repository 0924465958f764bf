// The Wi-Fi service over NetworkManager and wpa_supplicant, against their stand-ins on a private
// bus: one table per mapping area (interfaces, scans, BSS and available-network lists, profiles,
// connections, addresses), the keys' road, and a bus that refuses this user.
#include "NmFixture.h"

#include <testsupport/LogCapture.h>

#include <QJsonArray>
#include <QJsonObject>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdio>

namespace {

using namespace nmtest;
using wifistandins::radio;

// Two hex digits make one byte, in the type of BssEntry's informationElements, so a row can be
// compared with an entry directly.
std::vector<std::uint8_t> hexBytes(const char* hex)
{
    const QByteArray raw = QByteArray::fromHex(hex);
    return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

// The text is lower case, and the tests look entries up by comparing it, so addresses written in
// the tables must be lower case too. Seventeen characters and the terminator fit in the buffer.
std::string macText(const MacAddress& mac)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

// Reads IPv4 alone. An unset address or one of another family gives an empty string, which then
// fails the comparison with the expected text instead of showing stray bytes.
std::string addressText(const SocketAddress& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.family != AF_INET || !::inet_ntop(AF_INET, address.bytes.data(), text, sizeof text))
        return std::string();
    return text;
}

// The registry form in braces, upper case: three numbers, then data4 as two bytes and six bytes.
// It is written out here, so the check of adapterName does not lean on guidText.
std::string guidForm(const Guid& g)
{
    char text[64];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

// Finds the settings of a connection by its id and by who owns it. An id may occur twice, once for
// the user and once for the service, and the entry lumaportal.profile under user.data tells them
// apart. Missing sections read as empty objects, so an unmarked connection counts as the user's.
// No match gives an empty object, which the tests use to show that a connection is gone.
QJsonObject connectionNamed(const QJsonArray& connections, const QString& id, bool ours)
{
    for (const QJsonValue& v : connections) {
        const QJsonObject settings = v.toObject().value("settings").toObject();
        const bool marked = settings.value("user").toObject().value("data").toObject().contains("lumaportal.profile");
        if (settings.value("connection").toObject().value("id").toString() == id && marked == ours)
            return settings;
    }
    return QJsonObject();
}

// Takes the fixture with its defaults, so the bus refuses nothing; NmServiceDenied below passes it
// a list of refusals.
class NmService : public NmFixture {};

// Checks what a client may rely on to name an interface: wlan0 is listed before wlan1, the two
// GUIDs differ, and the GUIDs do not depend on the service object that hands them out.
TEST_F(NmService, InterfacesAreTheWifiDevicesWithGuidsThatStay)
{
    std::vector<InterfaceRecord> records;
    ASSERT_EQ(service->enumInterfaces(handle, records), kSuccess);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].description, u"Stand-in Wi-Fi (wlan0)");
    EXPECT_EQ(records[1].description, u"Second radio (wlan1)");
    EXPECT_EQ(records[0].state, std::uint32_t(Disconnected));
    EXPECT_NE(records[0].guid, records[1].guid);

    // Another service on the same machine names the devices alike.
    std::string why;
    const auto again = NetworkManagerWlanService::create(standins.address(), why);
    ASSERT_TRUE(again) << why;
    ClientHandle other = 0;
    std::uint32_t negotiated = 0;
    ASSERT_EQ(again->openHandle(2, negotiated, other), kSuccess);
    std::vector<InterfaceRecord> second;
    ASSERT_EQ(again->enumInterfaces(other, second), kSuccess);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].guid, records[0].guid);
    EXPECT_EQ(second[1].guid, records[1].guid);

    // Handles and GUIDs are checked.
    EXPECT_EQ(service->enumInterfaces(handle + 999, records), kErrorInvalidHandle);
    // One field is enough to match neither device. The handle is good in this call, so the answer
    // is "not found" and not "invalid handle".
    Guid unknown;
    unknown.data1 = 0xDEADBEEF;
    EXPECT_EQ(service->scan(handle, unknown), kErrorNotFound);
    // The same call with 2 succeeded above; 3 is refused as a bad parameter.
    EXPECT_EQ(service->openHandle(3, negotiated, other), kErrorInvalidParameter);
}

// A scan has two answers, the return value at once and a notification later, and the rows show how
// they combine. A refusal for being too frequent still returns success and then reports a failed
// scan, while a missing permission is returned directly and no completed scan follows.
TEST_F(NmService, ScansEndWithTheirNotificationOnTheServicesThread)
{
    ASSERT_TRUE(standins.radios("wlan0", {radio("02:4c:50:00:00:a1", "BU-Alpha", -41)}));
    struct Row {
        const char* name;
        QJsonObject behaviour;
        std::uint32_t result;
        std::uint32_t code; // 0: no notification
    };
    const Row rows[] = {
        {"accepted", {}, kSuccess, kAcmScanComplete},
        {"refused as too frequent",
         {{"refuse", QJsonObject{{"name", "org.freedesktop.NetworkManager.Device.NotAllowed"},
                                 {"message", "Scanning not allowed immediately following previous scan"}}}},
         kSuccess, kAcmScanFail},
        {"not authorised",
         {{"refuse", QJsonObject{{"name", "org.freedesktop.NetworkManager.PermissionDenied"},
                                 {"message", "Not authorized to request scans"}}}},
         kErrorAccessDenied, 0},
    };
    testsupport::LogCapture::instance().clear();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QJsonObject command = row.behaviour;
        command["cmd"] = "scan";
        command["device"] = "wlan0";
        ASSERT_TRUE(standins.send(command)) << standins.error();
        // Taken before the scan is asked for: the notification comes on another thread and may be
        // there before waitFor is reached, so a later mark could miss it.
        size_t at = mark();
        EXPECT_EQ(service->scan(handle, wlan0), row.result);
        if (row.code == 0) {
            // The call has already answered with the refusal, so a short wait that finds nothing
            // is the passing result here.
            EXPECT_FALSE(waitFor(kAcmScanComplete, nullptr, &at, 300));
            continue;
        }
        Seen seen;
        ASSERT_TRUE(waitFor(row.code, &seen, &at));
        EXPECT_EQ(seen.guid, wlan0);
        // A different thread shows that the client is not called back from inside its own scan()
        // call.
        EXPECT_NE(seen.thread, std::this_thread::get_id());
        if (row.code == kAcmScanFail)
            EXPECT_EQ(seen.dataReason, kReasonUnknown);
    }
    // NetworkManager's reason is in the log; a refusal to this user once, however often retried.
    EXPECT_EQ(testsupport::LogCapture::instance().count("Scanning not allowed immediately following previous scan"), 1);
    EXPECT_EQ(service->scan(handle, wlan0), kErrorAccessDenied);
    EXPECT_EQ(testsupport::LogCapture::instance().count("Not authorized to request scans"), 1);

    // A scan that never ends fails at the deadline, with the unknown reason.
    ASSERT_TRUE(standins.send({{"cmd", "scan"}, {"device", "wlan0"}, {"never", true}}));
    size_t pending = mark();
    // The request itself is accepted, so nothing but the service's own deadline can end this scan.
    // The log line checked below tells this failure from a refused scan, which carries the same
    // reason.
    EXPECT_EQ(service->scan(handle, wlan0), kSuccess);
    Seen late;
    ASSERT_TRUE(waitFor(kAcmScanFail, &late, &pending));
    EXPECT_EQ(late.dataReason, kReasonUnknown);
    EXPECT_EQ(testsupport::LogCapture::instance().count("no scan result of"), 1);

    // A scan the system started ends the same way, for its own device.
    ASSERT_TRUE(standins.send({{"cmd", "scan"}, {"device", "wlan1"}}));
    size_t at = mark();
    // The test does not call scan() here, so the notification can come only from what the device
    // reports, and its GUID has to be that of wlan1.
    ASSERT_TRUE(standins.send({{"cmd", "system_scan"}, {"device", "wlan1"}}));
    Seen seen;
    ASSERT_TRUE(waitFor(kAcmScanComplete, &seen, &at));
    EXPECT_EQ(seen.guid, wlan1);
}

// The list must pass on what wpa_supplicant holds without making it prettier: element bytes
// unchanged, an SSID that is no text, and a signal below the scale. The second half then follows
// the list through two scans.
TEST_F(NmService, BssListIsWpaSupplicantsWithTheRawElements)
{
    const char* elements = "000842552d416c706861dd0d024c50007b2273223a2231227d";
    // An SSID is bytes, not text. This one has a zero in the middle and bytes that are not valid
    // UTF-8, so handling it as a C string or converting it through a text type would change it.
    QJsonObject odd = radio("02:4c:50:00:00:b2", QString(), -75, 5180, QString(), "open");
    odd.remove("ssid");
    odd["ssid_hex"] = "ff00fe";
    ASSERT_TRUE(standins.radios("wlan0", {radio("02:4c:50:00:00:a1", "BU-Alpha", -41, 2437, elements), odd,
                                          radio("00:1a:2b:3c:4d:5e", "Far", -104, 2412)}));
    std::vector<BssEntry> entries;
    ASSERT_EQ(service->getNetworkBssList(handle, wlan0, kBssTypeAny, false, entries), kSuccess);
    ASSERT_EQ(entries.size(), 3u);
    struct Row {
        const char* bssid;
        std::string ssid;
        std::int32_t rssi;
        std::uint32_t quality;
        std::uint32_t kHz;
        std::vector<std::uint8_t> ies;
    };
    // Quality is 2 * (dBm + 100) held to 0..100: -41 gives 118 and so 100, -75 gives 50, -104
    // gives -8 and so 0. The signal itself stays as it was, -104 included. The odd SSID is built
    // with its length, since the zero byte would otherwise end it after one character.
    const Row rows[] = {
        {"02:4c:50:00:00:a1", "BU-Alpha", -41, 100, 2437000, hexBytes(elements)},
        {"02:4c:50:00:00:b2", std::string("\xff\x00\xfe", 3), -75, 50, 5180000, {}},
        {"00:1a:2b:3c:4d:5e", "Far", -104, 0, 2412000, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bssid);
        // Looked up by address, so the table does not depend on the order of the list.
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const BssEntry& e) { return macText(e.bssid) == row.bssid; });
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(ssidBytes(entry->ssid), row.ssid);
        EXPECT_EQ(entry->rssi, row.rssi);
        EXPECT_EQ(entry->linkQuality, row.quality);
        EXPECT_EQ(entry->centerFrequencyKHz, row.kHz);
        EXPECT_EQ(entry->informationElements, row.ies);
        EXPECT_EQ(entry->bssType, 1u);
    }

    // Readings of one scan share a time, a later scan gives a later one, and a radio the scan no
    // longer hears is gone.
    ASSERT_TRUE(standins.send({{"cmd", "frames"}, {"device", "wlan0"},
                               {"frames", QJsonArray{QJsonArray{radio("02:4c:50:00:00:a1", "BU-Alpha", -43, 2437, elements),
                                                                radio("00:1a:2b:3c:4d:5e", "Far", -90, 2412)},
                                                     QJsonArray{radio("02:4c:50:00:00:a1", "BU-Alpha", -48, 2437, elements)}}}}));
    std::uint64_t before = 0;
    // The first scan plays the frame with two radios, the second the frame with one. The list
    // therefore shrinks from 2 to 1, and the signal of the remaining radio moves from -43 to -48,
    // which shows that the entries are read anew and not kept from before.
    for (int scan = 0; scan < 2; ++scan) {
        size_t at = mark();
        ASSERT_EQ(service->scan(handle, wlan0), kSuccess);
        ASSERT_TRUE(waitFor(kAcmScanComplete, nullptr, &at));
        ASSERT_EQ(service->getNetworkBssList(handle, wlan0, kBssTypeAny, false, entries), kSuccess);
        ASSERT_EQ(entries.size(), scan == 0 ? 2u : 1u);
        EXPECT_EQ(entries.front().timestamp, entries.back().timestamp);
        // Strictly greater, so two scans close together must still get different times. With
        // before at 0, the first pass asks just for a time that is set.
        EXPECT_GT(entries.front().timestamp, before);
        before = entries.front().timestamp;
        EXPECT_EQ(entries.front().rssi, scan == 0 ? -43 : -48);
    }
}

// The readings' times across scans, with the stand-ins' clock scripted: NetworkManager stamps
// radios in whole seconds and the scan's end in milliseconds, and neither resolution may make a
// later scan's readings look older.
TEST_F(NmService, BssReadingTimesShareTheScanAndOnlyGrow)
{
    // One radio as the list should show it after a scan. A radio with heard false is still listed
    // and keeps the time of the last scan that heard it; a radio left out of a scan's table must
    // be missing from the list as well.
    struct Heard {
        const char* bssid;
        bool heard;
        std::uint64_t time; // expected reading time, microseconds
    };
    // A reading gets the time of the scan's end, not that of its own stamp: radios seen at 1000100
    // ms in a scan ending at 1000200 ms are expected at 1000200000 microseconds.
    struct Scan {
        qint64 seenMs; // when the stand-in stamps the radios it hears
        qint64 endMs;  // when the scan ends
        std::vector<Heard> radios;
    };
    // The first case has three scans end within second 1000, where whole-second stamps alone could
    // not tell them apart. In the second, radios stamped at 1089970 ms belong to a scan ending at
    // 1090010 ms, one second on by the coarse clock, and must still count as heard by it. In the
    // third, a radio unheard at 2003200 ms stays at 2000200000 and moves to 2007100000 once it is
    // heard again.
    struct Case {
        const char* name;
        std::vector<Scan> scans;
    };
    // The cases run one after the other on one device, on a clock that only goes forward.
    const Case cases[] = {
        {"scans ending in the same second",
         {{1000100, 1000200, {{"0a:00:00:00:01:01", true, 1000200000}, {"0a:00:00:00:01:02", true, 1000200000}}},
          {1000300, 1000400, {{"0a:00:00:00:01:01", true, 1000400000}, {"0a:00:00:00:01:02", true, 1000400000}}},
          {1000500, 1000501, {{"0a:00:00:00:01:01", true, 1000501000}}}}},
        {"a scan ending across a second boundary from its radios",
         {{1089900, 1089918, {{"0a:00:00:00:02:01", true, 1089918000}, {"0a:00:00:00:02:02", true, 1089918000}}},
          {1089970, 1090010, {{"0a:00:00:00:02:01", true, 1090010000}, {"0a:00:00:00:02:02", true, 1090010000}}},
          {1090999, 1091000, {{"0a:00:00:00:02:01", true, 1091000000}}}}},
        {"radios the last scan did not hear",
         {{2000100, 2000200, {{"0a:00:00:00:03:01", true, 2000200000}, {"0a:00:00:00:03:02", true, 2000200000}}},
          {2003100, 2003200, {{"0a:00:00:00:03:01", true, 2003200000}, {"0a:00:00:00:03:02", false, 2000200000}}},
          {2006900, 2007100, {{"0a:00:00:00:03:01", false, 2003200000}, {"0a:00:00:00:03:02", true, 2007100000}}},
          {2010000, 2010100, {{"0a:00:00:00:03:01", false, 2003200000}, {"0a:00:00:00:03:02", false, 2007100000}}}}},
    };
    // Carried from one case to the next, so each case has to begin later than the one before it
    // ended. A new case put in between needs times that fit.
    std::uint64_t latest = 0; // the latest scan's time so far
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonArray frames;
        for (const Scan& scan : c.scans) {
            QJsonArray radios;
            for (const Heard& h : scan.radios) {
                QJsonObject r = radio(h.bssid, "Room", -50);
                r["heard"] = h.heard;
                radios.append(r);
            }
            frames.append(QJsonObject{{"seen_ms", scan.seenMs}, {"end_ms", scan.endMs}, {"radios", radios}});
        }
        ASSERT_TRUE(standins.send({{"cmd", "frames"}, {"device", "wlan0"}, {"frames", frames}}));
        for (size_t n = 0; n < c.scans.size(); ++n) {
            SCOPED_TRACE("scan " + std::to_string(n + 1));
            size_t at = mark();
            ASSERT_EQ(service->scan(handle, wlan0), kSuccess);
            ASSERT_TRUE(waitFor(kAcmScanComplete, nullptr, &at));
            std::vector<BssEntry> entries;
            ASSERT_EQ(service->getNetworkBssList(handle, wlan0, kBssTypeAny, false, entries), kSuccess);
            ASSERT_EQ(entries.size(), c.scans[n].radios.size());
            // Stays 0 when a scan hears no radio, as in the last scan of the third case. The upper
            // bound below then falls back to latest, and latest keeps its value.
            std::uint64_t scanTime = 0;
            for (const Heard& h : c.scans[n].radios) {
                SCOPED_TRACE(h.bssid);
                const auto entry = std::find_if(entries.begin(), entries.end(), [&](const BssEntry& e) { return macText(e.bssid) == h.bssid; });
                ASSERT_NE(entry, entries.end());
                EXPECT_EQ(entry->timestamp, h.time);
                if (h.heard) {
                    // Compared with the latest time of all earlier scans and not just with this
                    // radio's own, so a radio that returns after a pause cannot come back with a
                    // time in between.
                    EXPECT_GT(entry->timestamp, latest) << "a later scan must give a later time";
                    scanTime = entry->timestamp;
                }
            }
            for (const BssEntry& e : entries)
                EXPECT_LE(e.timestamp, std::max(scanTime, latest)) << macText(e.bssid) << ": a radio not heard looks newer than the scan";
            latest = std::max(latest, scanTime);
            // Reading again without a new scan changes nothing.
            std::vector<BssEntry> again;
            // A time taken from the clock at the moment of reading, rather than from the scan,
            // would differ between these two reads.
            ASSERT_EQ(service->getNetworkBssList(handle, wlan0, kBssTypeAny, false, again), kSuccess);
            ASSERT_EQ(again.size(), entries.size());
            for (size_t i = 0; i < again.size(); ++i)
                EXPECT_EQ(again[i].timestamp, entries[i].timestamp);
        }
    }
}

// Four access points make three networks: the two secured ones called Office are merged, while the
// open Office stays apart, because security is part of what identifies a network. The list is
// expected with the strongest first.
TEST_F(NmService, AvailableNetworksAreAccessPointsBySsidAndSecurity)
{
    ASSERT_TRUE(standins.radios("wlan0", {radio("0a:00:00:00:00:01", "Office", -70), radio("0a:00:00:00:00:02", "Office", -50),
                                          radio("0a:00:00:00:00:03", "Office", -60, 2437, QString(), "open"),
                                          radio("0a:00:00:00:00:04", "Guest", -100, 2437, QString(), "open")}));
    std::vector<AvailableNetwork> networks;
    ASSERT_EQ(service->getAvailableNetworkList(handle, wlan0, 0, networks), kSuccess);
    ASSERT_EQ(networks.size(), 3u);
    // NetworkManager's strength: -40 dBm and up 100, -100 and down 0, linear between.
    EXPECT_EQ(ssidBytes(networks[0].ssid), "Office");
    EXPECT_TRUE(networks[0].securityEnabled);
    // The merged network shows its stronger access point, -50 dBm. That is 10 of 60 dB below the
    // top, 16.7 percent, cut to 16, which leaves 84. The open one at -60 loses 33.3, cut to 33,
    // which leaves 67. The BSS list uses another scale, where -50 would already be 100.
    EXPECT_EQ(networks[0].signalQuality, 84u);
    EXPECT_EQ(ssidBytes(networks[1].ssid), "Office");
    EXPECT_FALSE(networks[1].securityEnabled);
    EXPECT_EQ(networks[1].signalQuality, 67u);
    EXPECT_EQ(ssidBytes(networks[2].ssid), "Guest");
    EXPECT_EQ(networks[2].signalQuality, 0u);
    // The same vector is passed again while it still holds three networks, so the service has to
    // empty it for a device that hears nothing.
    ASSERT_EQ(service->getAvailableNetworkList(handle, wlan1, 0, networks), kSuccess);
    EXPECT_TRUE(networks.empty());
}

// Follows one name, RoomWiFi, through its whole life: first the user's connection alone, then a
// marked one of the service beside it, an update, and the way back. The user's key is compared
// along the way, since the service may work next to that connection but must not alter it. The
// steps build on each other and cannot be reordered.
TEST_F(NmService, ProfilesAreConnectionsAndOnlyTheServicesOwnChange)
{
    ASSERT_TRUE(standins.send({{"cmd", "user_connection"}, {"id", "RoomWiFi"}, {"ssid", "RoomWiFi"}, {"psk", "users-own-key"}}));
    ASSERT_TRUE(standins.send({{"cmd", "user_connection"}, {"id", "Home"}, {"ssid", "Home"}, {"autoconnect", false}}));

    // The user's document, as the manager keeps it before storing its own.
    std::u16string users;
    std::uint32_t flags = 0;
    // Read while the user's connection is still the only one of that name. The document is kept
    // and given back near the end of the test.
    ASSERT_EQ(service->getProfile(handle, wlan0, u"RoomWiFi", users, flags), kSuccess);
    const QString usersText = QString::fromStdU16String(users);
    EXPECT_TRUE(usersText.contains("<connectionMode>auto</connectionMode>")) << usersText.toStdString();
    EXPECT_TRUE(usersText.contains("<protected>true</protected>"));
    EXPECT_FALSE(usersText.contains("users-own-key"));
    std::u16string home;
    ASSERT_EQ(service->getProfile(handle, wlan0, u"Home", home, flags), kSuccess);
    EXPECT_TRUE(QString::fromStdU16String(home).contains("<connectionMode>manual</connectionMode>"));

    std::uint32_t reason = 0;
    // Holds characters that XML reserves, so a slip in escaping or parsing between the document
    // and the stored psk shows up in the comparison below.
    const std::string key = "s3cret&<key>";
    ASSERT_EQ(service->setProfile(handle, wlan0, 0, profileDocument("RoomWiFi", key), true, reason), kSuccess);
    QJsonObject ours = connectionNamed(standins.connections(), "RoomWiFi", true);
    ASSERT_FALSE(ours.isEmpty());
    EXPECT_EQ(ours["802-11-wireless-security"].toObject()["psk"].toString().toStdString(), key);
    EXPECT_EQ(ours["802-11-wireless-security"].toObject()["key-mgmt"].toString(), "wpa-psk");
    EXPECT_EQ(ours["802-11-wireless"].toObject()["ssid"].toString(), QString(QByteArray("RoomWiFi").toHex()));
    // The default is true, so a connection that lacks the setting fails here as well; autoconnect
    // has to be switched off explicitly.
    EXPECT_FALSE(ours["connection"].toObject()["autoconnect"].toBool(true));
    EXPECT_EQ(ours["connection"].toObject()["interface-name"].toString(), "wlan0");
    // The unmarked connection of the same name still has its own key: storing a profile adds a
    // connection and does not overwrite the user's.
    EXPECT_EQ(connectionNamed(standins.connections(), "RoomWiFi", false)["802-11-wireless-security"].toObject()["psk"].toString(),
              "users-own-key");

    std::vector<ProfileInfo> list;
    ASSERT_EQ(service->getProfileList(handle, wlan0, list), kSuccess);
    // Both connections called RoomWiFi are listed, although getProfile can reach just one of them
    // by that name.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, u"RoomWiFi"); // ours first
    EXPECT_EQ(list[1].name, u"RoomWiFi");
    EXPECT_EQ(list[2].name, u"Home");

    // The name now stands for ours; its document names it without the key.
    std::u16string document;
    ASSERT_EQ(service->getProfile(handle, wlan0, u"RoomWiFi", document, flags), kSuccess);
    const QString text = QString::fromStdU16String(document);
    // The document points to the service's connection by its uuid, which shows which of the two
    // equal names was picked and lets the key stay out of the text.
    EXPECT_TRUE(text.contains("nm-connection:" + ours["connection"].toObject()["uuid"].toString()));
    EXPECT_FALSE(text.contains("s3cret"));

    struct Row {
        const char* name;
        std::u16string xml;
        bool overwrite;
        std::uint32_t result;
    };
    // The rows rely on the RoomWiFi stored above: without overwrite the name is taken, with it the
    // service's connection gets the second key, which is read back after the loop. The last two
    // rows tell a document that is no profile from a proper one whose security is not supported.
    const Row rows[] = {
        {"same name, no overwrite", profileDocument("RoomWiFi", "other-key"), false, kErrorAlreadyExists},
        {"overwrite updates ours", profileDocument("RoomWiFi", "second-key"), true, kSuccess},
        {"not a profile", u"<Other><name>x</name></Other>", true, 1206},
        {"WEP is not stored", profileDocument("Old", "abcde", "shared"), true, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(service->setProfile(handle, wlan0, 0, row.xml, row.overwrite, reason), row.result);
    }
    EXPECT_EQ(connectionNamed(standins.connections(), "RoomWiFi", true)["802-11-wireless-security"].toObject()["psk"].toString(),
              "second-key");
    // The refused WEP profile must leave nothing behind, so the refusal may not come after a
    // connection was added.
    EXPECT_TRUE(connectionNamed(standins.connections(), "Old", true).isEmpty());

    // The user's own connections are never deleted; giving the user's document back puts the
    // name back on the user's connection, and ours goes.
    EXPECT_EQ(service->deleteProfile(handle, wlan0, u"Home"), kErrorAccessDenied);
    EXPECT_FALSE(connectionNamed(standins.connections(), "Home", false).isEmpty());
    ASSERT_EQ(service->setProfile(handle, wlan0, 0, users, true, reason), kSuccess);
    EXPECT_TRUE(connectionNamed(standins.connections(), "RoomWiFi", true).isEmpty());
    EXPECT_EQ(connectionNamed(standins.connections(), "RoomWiFi", false)["802-11-wireless-security"].toObject()["psk"].toString(),
              "users-own-key");

    // An open profile of ours, deleted again.
    ASSERT_EQ(service->setProfile(handle, wlan0, 0, profileDocument("Lobby", ""), true, reason), kSuccess);
    // An empty key gives an open profile, and for that the whole security section is missing
    // rather than present with an empty psk.
    EXPECT_FALSE(connectionNamed(standins.connections(), "Lobby", true).contains("802-11-wireless-security"));
    EXPECT_EQ(service->deleteProfile(handle, wlan0, u"Lobby"), kSuccess);
    EXPECT_TRUE(connectionNamed(standins.connections(), "Lobby", true).isEmpty());
    // The second delete finds nothing, so it reports "not found" and not the "access denied" given
    // for a user's connection.
    EXPECT_EQ(service->deleteProfile(handle, wlan0, u"Lobby"), kErrorNotFound);
}

// connect() returning success means just that the attempt began; how it ended arrives as a
// notification. The rows run on one device in this order: a wrong key, then the right one for the
// same network, then a move to another network while connected. What follows the loop depends on
// the last row, which leaves wlan0 in Lobby.
TEST_F(NmService, ConnectionsEndAsTheDeviceSays)
{
    ASSERT_TRUE(standins.radios("wlan0", {radio("02:4c:50:00:01:01", "RoomWiFi", -50), radio("02:4c:50:00:01:02", "Lobby", -60, 2437, QString(), "open")}));
    ASSERT_TRUE(standins.send({{"cmd", "network"}, {"ssid", "RoomWiFi"}, {"psk", "right-key"}}));
    struct Row {
        const char* name;
        std::string ssid;
        std::string key;
        std::uint32_t code;
        std::uint32_t reason;
    };
    // A wrong key and a network out of range both end as a failed attempt, and the reason is what
    // tells a client which it was.
    const Row rows[] = {
        {"wrong key", "RoomWiFi", "wrong-key", kAcmConnectionAttemptFail, kReasonPskMismatchSuspected},
        {"network out of range", "Elsewhere", "any-key", kAcmConnectionAttemptFail, 0x30002},
        {"right key", "RoomWiFi", "right-key", kAcmConnectionComplete, kReasonSuccess},
        {"open network, leaving the first", "Lobby", "", kAcmConnectionComplete, kReasonSuccess},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::uint32_t reason = 0;
        // Overwrite is on because RoomWiFi is stored twice, first with the wrong key and then with
        // the right one.
        ASSERT_EQ(service->setProfile(handle, wlan0, 0, profileDocument(row.ssid, row.key), true, reason), kSuccess);
        ConnectionParameters parameters;
        parameters.profile = QString::fromStdString(row.ssid).toStdU16String();
        // Two positions are needed: waitFor moves at forward, while begin stays put so that the
        // whole attempt can be read again below.
        const size_t begin = mark();
        size_t at = begin;
        ASSERT_EQ(service->connect(handle, wlan0, parameters), kSuccess);
        Seen seen;
        ASSERT_TRUE(waitFor(row.code, &seen, &at));
        EXPECT_EQ(seen.ssid, row.ssid);
        EXPECT_EQ(seen.profile, parameters.profile);
        EXPECT_EQ(seen.reason, row.reason);
        EXPECT_NE(seen.thread, std::this_thread::get_id());
        // The attempt said it started, for the same network, before it ended.
        std::vector<std::uint32_t> codes;
        // Ends of scans are left out, because a scan may finish during the attempt and is no part
        // of it.
        for (const Seen& s : since(begin))
            if (s.code != kAcmScanComplete)
                codes.push_back(s.code);
        const auto start = std::find(codes.begin(), codes.end(), kAcmConnectionStart);
        const auto end = std::find(codes.begin(), codes.end(), row.code);
        // The attempt must have announced its start, and before its end. Checking the order in the
        // recorded list avoids any dependence on how fast the two came.
        EXPECT_TRUE(start != codes.end() && start < end);
    }
    ConnectionAttributes attributes;
    ASSERT_EQ(service->queryCurrentConnection(handle, wlan0, attributes), kSuccess);
    EXPECT_EQ(ssidBytes(attributes.association.ssid), "Lobby");
    EXPECT_EQ(macText(attributes.association.bssid), "02:4c:50:00:01:02");
    EXPECT_EQ(attributes.profileName, u"Lobby");
    // Lobby is heard at -60 dBm, which gives 67 on NetworkManager's scale, the same figure the
    // available-network list shows for that signal.
    EXPECT_EQ(attributes.association.signalQuality, 67u);
    EXPECT_FALSE(attributes.security.enabled);
    // A known interface without a connection answers "invalid parameter"; "not found" is the
    // answer for an unknown GUID, as scan() gives it.
    EXPECT_EQ(service->queryCurrentConnection(handle, wlan1, attributes), kErrorInvalidParameter);

    // Leaving raises the disconnected notification once.
    size_t at = mark();
    ASSERT_EQ(service->disconnect(handle, wlan0), kSuccess);
    Seen left;
    ASSERT_TRUE(waitFor(kAcmDisconnected, &left, &at));
    EXPECT_EQ(left.ssid, "Lobby");
    // The first wait has moved at past the notification it found, so this one would catch a
    // second.
    EXPECT_FALSE(waitFor(kAcmDisconnected, nullptr, &at, 300));
    EXPECT_EQ(service->queryCurrentConnection(handle, wlan0, attributes), kErrorInvalidParameter);
    EXPECT_EQ(service->disconnect(handle, wlan0), kSuccess); // nothing to leave

    // A profile that is not stored, and a refused activation, start nothing.
    ConnectionParameters unknown;
    unknown.profile = u"Nowhere";
    EXPECT_EQ(service->connect(handle, wlan0, unknown), kErrorNotFound);
    // The profile Lobby is still stored, so the connect below gets as far as the activation and
    // fails there, unlike the one for a profile that does not exist.
    ASSERT_TRUE(standins.send({{"cmd", "refuse"}, {"method", "ActivateConnection"},
                               {"name", "org.freedesktop.NetworkManager.PermissionDenied"}, {"message", "Not authorized"}}));
    ConnectionParameters lobby;
    lobby.profile = u"Lobby";
    at = mark();
    EXPECT_EQ(service->connect(handle, wlan0, lobby), kErrorAccessDenied);
    // A start without an end would leave a client waiting, so a refused activation must not
    // announce one.
    EXPECT_FALSE(waitFor(kAcmConnectionStart, nullptr, &at, 300));
}

TEST_F(NmService, JoinsTheSystemMakesOnItsOwnAreReportedWithTheirNetwork)
{
    ASSERT_TRUE(standins.radios("wlan0", {radio("02:4c:50:00:01:03", "Home", -52)}));
    ASSERT_TRUE(standins.send({{"cmd", "user_connection"}, {"id", "Home"}, {"ssid", "Home"}, {"psk", "home-key"}}));
    size_t at = mark();
    ASSERT_TRUE(standins.send({{"cmd", "activate"}, {"device", "wlan0"}, {"id", "Home"}}));
    Seen seen;
    ASSERT_TRUE(waitFor(kAcmConnectionComplete, &seen, &at));
    EXPECT_EQ(seen.ssid, "Home");
    EXPECT_EQ(seen.profile, u"Home");
    EXPECT_EQ(seen.guid, wlan0);
    std::vector<InterfaceRecord> records;
    ASSERT_EQ(service->enumInterfaces(handle, records), kSuccess);
    // The state is kept per device: the join on wlan0 leaves wlan1 disconnected.
    EXPECT_EQ(records[0].state, std::uint32_t(Connected));
    EXPECT_EQ(records[1].state, std::uint32_t(Disconnected));

    // The network goes away under the connection: left, not a failed attempt.
    at = mark();
    // The connection was complete when the network went, so a client should hear of a disconnect.
    // Reporting a failed attempt would suggest a join that nobody had started.
    ASSERT_TRUE(standins.send({{"cmd", "lose"}, {"device", "wlan0"}}));
    Seen left;
    ASSERT_TRUE(waitFor(kAcmDisconnected, &left, &at));
    EXPECT_EQ(left.ssid, "Home");
    // Starts one place back, at the disconnected notification just found. A notification has been
    // found by then, so the subtraction cannot go below zero.
    size_t none = at - 1;
    EXPECT_FALSE(waitFor(kAcmConnectionAttemptFail, nullptr, &none, 300));
}

// In this mode the profile field carries the whole document instead of a stored name, so nothing
// is saved with setProfile first.
TEST_F(NmService, TemporaryProfileIsAddedAndActivatedInOneCall)
{
    ASSERT_TRUE(standins.radios("wlan1", {radio("02:4c:50:00:02:01", "Pop-up", -55)}));
    ConnectionParameters parameters;
    // Mode 1 makes connect() read the profile field as a document; the other tests leave the mode
    // at its default and pass a name.
    parameters.connectionMode = 1;
    parameters.profile = profileDocument("Pop-up", "pop-key");
    size_t at = mark();
    ASSERT_EQ(service->connect(handle, wlan1, parameters), kSuccess);
    Seen seen;
    ASSERT_TRUE(waitFor(kAcmConnectionComplete, &seen, &at));
    EXPECT_EQ(seen.ssid, "Pop-up");
    EXPECT_EQ(seen.guid, wlan1);
    // The result alone would look the same if the connection were added and activated in two
    // steps, so the record of bus calls is searched for the combined one.
    bool added = false;
    for (const QString& line : standins.calls())
        added = added || line.contains("AddAndActivateConnection");
    EXPECT_TRUE(added);
    // The added connection carries the service's mark and is tied to wlan1, although wlan0 is
    // listed first.
    EXPECT_EQ(connectionNamed(standins.connections(), "Pop-up", true)["connection"].toObject()["interface-name"].toString(),
              "wlan1");
}

TEST_F(NmService, AdapterAddressesComeFromTheIpLayer)
{
    ASSERT_TRUE(standins.radios("wlan0", {radio("02:4c:50:00:01:02", "Lobby", -60, 2437, QString(), "open")}));
    ASSERT_TRUE(standins.send({{"cmd", "ip4"}, {"device", "wlan0"}, {"gateway", "192.168.5.1"},
                               {"dns", QJsonArray{"192.168.5.3", "192.168.5.4"}}, {"dhcp_server", "192.168.5.2"}}));
    std::uint32_t reason = 0;
    ASSERT_EQ(service->setProfile(handle, wlan0, 0, profileDocument("Lobby", ""), true, reason), kSuccess);
    ConnectionParameters parameters;
    parameters.profile = u"Lobby";
    size_t at = mark();
    ASSERT_EQ(service->connect(handle, wlan0, parameters), kSuccess);
    ASSERT_TRUE(waitFor(kAcmConnectionComplete, nullptr, &at));

    std::vector<AdapterAddresses> adapters;
    // Too small on purpose: the first call must fail, raise size to what is needed, and so let the
    // second call succeed with the size it was given. A client that probes with a small buffer
    // goes the same way.
    std::uint32_t size = 100;
    ASSERT_EQ(service->getAdaptersAddresses(AF_INET, kIncludeGateways | kIncludePrefix, size, adapters), kErrorBufferOverflow);
    EXPECT_GT(size, 100u);
    ASSERT_EQ(service->getAdaptersAddresses(AF_INET, kIncludeGateways | kIncludePrefix, size, adapters), kSuccess);
    ASSERT_EQ(adapters.size(), 2u);
    // The adapter's name is the interface's GUID as text, and that is how a client matches an
    // address entry with a Wi-Fi interface.
    EXPECT_EQ(adapters[0].adapterName, guidForm(wlan0));
    EXPECT_EQ(adapters[0].interfaceType, kInterfaceTypeIeee80211);
    ASSERT_EQ(adapters[0].gateways.size(), 1u);
    EXPECT_EQ(addressText(adapters[0].gateways[0]), "192.168.5.1");
    EXPECT_EQ(addressText(adapters[0].dhcpv4Server), "192.168.5.2");
    ASSERT_EQ(adapters[0].dnsServers.size(), 2u);
    EXPECT_EQ(addressText(adapters[0].dnsServers[0]), "192.168.5.3");
    // The other device has no network: no addresses.
    EXPECT_EQ(adapters[1].adapterName, guidForm(wlan1));
    EXPECT_TRUE(adapters[1].gateways.empty());
    // Family 0 marks an address that is not set. The entry for wlan1 is still listed, so a client
    // must check this before it reads the bytes.
    EXPECT_EQ(adapters[1].dhcpv4Server.family, 0);
}

// Sends one distinctive key down every step used here, storing, updating, a failed join and
// reading back, and then looks for it in the log and in the recorded bus calls.
TEST_F(NmService, KeysCrossOnlyInConnectionSettingsAndNeverReachTheLog)
{
    testsupport::LogCapture::instance().clear();
    const std::string key = "never-in-a-log-7319";
    ASSERT_TRUE(standins.radios("wlan0", {radio("02:4c:50:00:01:01", "RoomWiFi", -50)}));
    ASSERT_TRUE(standins.send({{"cmd", "network"}, {"ssid", "RoomWiFi"}, {"psk", "right-key"}}));
    std::uint32_t reason = 0;
    ASSERT_EQ(service->setProfile(handle, wlan0, 0, profileDocument("RoomWiFi", key), true, reason), kSuccess);
    // The second store of the same profile overwrites the first, so the key also passes through
    // the update of an existing connection.
    ASSERT_EQ(service->setProfile(handle, wlan0, 0, profileDocument("RoomWiFi", key), true, reason), kSuccess);
    ConnectionParameters parameters;
    parameters.profile = u"RoomWiFi";
    size_t at = mark();
    // The network expects another key, so the join fails. Failures are where details tend to be
    // logged, and the search of the log below covers this one.
    ASSERT_EQ(service->connect(handle, wlan0, parameters), kSuccess);
    ASSERT_TRUE(waitFor(kAcmConnectionAttemptFail, nullptr, &at));
    std::u16string document;
    std::uint32_t flags = 0;
    ASSERT_EQ(service->getProfile(handle, wlan0, u"RoomWiFi", document, flags), kSuccess);
    EXPECT_EQ(QString::fromStdU16String(document).indexOf(QString::fromStdString(key)), -1);

    EXPECT_EQ(testsupport::LogCapture::instance().count(key), 0);
    QStringList carrying;
    // The method name is the second word of a recorded line. Only names are collected, so a
    // failing comparison does not print the key itself.
    for (const QString& line : standins.calls())
        if (line.contains(QString::fromStdString(key)))
            carrying << line.section(' ', 1, 1);
    // The list is compared whole and in order: the key appearing in one more call, such as the
    // activation, fails the test just as a missing one does.
    EXPECT_EQ(carrying, (QStringList{"AddConnection", "SettingsAddConnection", "Update"}));
}

// The bus refuses wpa_supplicant and the settings service to this user: the calls that need
// them answer "access denied" (said once in the log), everything else still works.
class NmServiceDenied : public NmFixture {
protected:
    // A refusal names either a whole service or a service, interface and method. wpa_supplicant is
    // closed altogether, while of NetworkManager's settings just AddConnection is refused, so its
    // other calls still work.
    NmServiceDenied()
        : NmFixture({"fi.w1.wpa_supplicant1", "org.freedesktop.NetworkManager,org.freedesktop.NetworkManager.Settings,AddConnection"})
    {
    }
};

// Splits the service by what it depends on: the BSS list needs wpa_supplicant and a new profile
// needs AddConnection, so both are denied. Available networks and scans go through
// NetworkManager's devices and have to keep working.
TEST_F(NmServiceDenied, DeniedCallsAnswerAccessDeniedAndNothingElseStops)
{
    testsupport::LogCapture::instance().clear();
    ASSERT_TRUE(standins.radios("wlan0", {radio("02:4c:50:00:00:a1", "BU-Alpha", -41)}));
    std::vector<BssEntry> entries;
    EXPECT_EQ(service->getNetworkBssList(handle, wlan0, kBssTypeAny, false, entries), kErrorAccessDenied);
    // Asked twice so that the count below means something: both calls are denied, but the reason
    // is logged once.
    EXPECT_EQ(service->getNetworkBssList(handle, wlan0, kBssTypeAny, false, entries), kErrorAccessDenied);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(testsupport::LogCapture::instance().count("wpa_supplicant gives no BSS list of wlan0"), 1);
    std::uint32_t reason = 0;
    EXPECT_EQ(service->setProfile(handle, wlan0, 0, profileDocument("RoomWiFi", "a-key-1"), true, reason), kErrorAccessDenied);

    std::vector<AvailableNetwork> networks;
    EXPECT_EQ(service->getAvailableNetworkList(handle, wlan0, 0, networks), kSuccess);
    // The same radio that the BSS list could not show is found here, since this list is built from
    // NetworkManager's access points.
    EXPECT_EQ(networks.size(), 1u);
    size_t at = mark();
    EXPECT_EQ(service->scan(handle, wlan0), kSuccess);
    // Even the end of the scan is reported, so the service's thread and its signals do not suffer
    // from the refusals.
    EXPECT_TRUE(waitFor(kAcmScanComplete, nullptr, &at));
}

} // namespace
