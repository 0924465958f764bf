// The WLAN manager over the simulated Wi-Fi service: scans, joins and their clean-up, the
// auto-connect fall-back, addresses, and the answers of a manager without interfaces or service.
#include "ManagerTestSupport.h"

#include "wlan/WlanRecordText.h"

#include <wlanservice/UnavailableWlanService.h>

#include <sys/socket.h>

namespace wlantest {
namespace {

using wlanservice::Scenario;
using wlanservice::ScenarioInterface;
using wlanservice::SimulatedWlanService;

// Upper case with braces, the form guidText produces. The address test uses these as adapter names
// too, where they have to match the interface's GUID.
const char* const kGuid0 = "{6B29FC40-CA47-1067-B31D-00DD010662DA}";
const char* const kGuid1 = "{0F8FAD5B-D9CB-469F-A165-70867728950E}";

// Stands for a profile the user stored. Its layout and key text differ from what securedProfileXml
// writes, so comparing the stored text shows whose profile is there. Both arguments go in
// unescaped, so pass plain names; a mode such as " auto " with spaces makes the case that does not
// count as auto-connect.
std::u16string userProfile(const std::u16string& name, const std::u16string& mode)
{
    return u"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
           u"<name>" + name + u"</name><SSIDConfig><SSID><name>" + name + u"</name></SSID></SSIDConfig>"
           u"<connectionType>ESS</connectionType><connectionMode>" + mode + u"</connectionMode><MSM><security>"
           u"<authEncryption><authentication>WPA2PSK</authentication><encryption>AES</encryption>"
           u"<useOneX>false</useOneX></authEncryption><sharedKey><keyType>passPhrase</keyType>"
           u"<protected>false</protected><keyMaterial>user-key-" + name + u"</keyMaterial></sharedKey></security>"
           u"</MSM></WLANProfile>";
}

// The last byte keeps the BSSIDs apart: radio("Guest", 2) has 020000000002 as its text form.
wlanservice::BssEntry radio(const std::string& ssid, std::uint8_t last, std::uint32_t quality = 60)
{
    wlanservice::BssEntry entry;
    entry.ssid = wlanservice::makeSsid(ssid);
    entry.bssid = {0x02, 0x00, 0x00, 0x00, 0x00, last};
    entry.linkQuality = quality;
    return entry;
}

// Interface 0 is on "Office"; interface 1 sees Guest, Lab, RoomWiFi and a radio whose SSID is no
// UTF-8 text. Scans never end unless a test says so.
Scenario baseScenario()
{
    Scenario s;
    ScenarioInterface i0;
    wlanservice::parseGuid(kGuid0, i0.record.guid);
    i0.record.description = u"Adapter 0";
    i0.record.state = wlanservice::Connected;
    i0.connected = true;
    i0.association.ssid = wlanservice::makeSsid("Office");
    // Differs from the BSSID of the Office radio below (020000000001), so a test can tell whether
    // currentNetwork read the association or the radio list.
    i0.association.bssid = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    i0.association.signalQuality = 71;
    i0.bss = {radio("Office", 1, 71)};
    // A scan requested by the manager therefore stays pending until the test calls systemScan.
    i0.scan.outcome = wlanservice::ScanBehaviour::Never;
    ScenarioInterface i1;
    wlanservice::parseGuid(kGuid1, i1.record.guid);
    i1.record.description = u"Adapter 1";
    // The order matters: one test expects the radio without a UTF-8 name at networks(1).front(),
    // and the auto-connect test relies on Guest coming before RoomWiFi here.
    i1.bss = {radio("\xff\xfe", 9), radio("Guest", 2), radio("Lab", 3), radio("RoomWiFi", 4)};
    i1.scan.outcome = wlanservice::ScanBehaviour::Never;
    s.interfaces = {i0, i1};
    return s;
}

// One manager over its own simulated service. The member order counts: the gate must exist before
// the manager, whose constructor takes its launcher, and must be destroyed after it, because
// destroying the manager waits for tasks that still use the gate. A test that starts with a closed
// gate has to open it before the rig goes, or that wait does not end.
struct Rig {
    explicit Rig(Scenario scenario = baseScenario(), bool gateOpen = true)
        : service(std::make_shared<SimulatedWlanService>(std::move(scenario))), gate(gateOpen),
          manager(std::make_unique<wlan::WindowsWlanManager>(service, gate.launcher())),
          events(std::make_shared<Events>())
    {
        manager->setEventListener(events);
    }
    // Makes later joins of this SSID fail after the service has accepted them: connect still
    // returns true and the failure arrives as an event. For a request refused on the spot, where
    // connect returns false, tests set outcome.refuse instead.
    void fail(const std::string& ssid, std::uint32_t reason)
    {
        wlanservice::ConnectOutcome outcome;
        wlanservice::ConnectNotification n;
        n.code = wlanservice::kAcmConnectionAttemptFail;
        n.reason = reason;
        outcome.notifications = {n};
        service->setConnectOutcome(ssid, outcome);
    }
    std::shared_ptr<SimulatedWlanService> service;
    Gate gate;
    std::unique_ptr<wlan::WindowsWlanManager> manager;
    std::shared_ptr<Events> events;
};

// One scenario of the table test. Its label shows up in failure messages through SCOPED_TRACE.
struct Row {
    const char* label;
    std::function<void(Rig&)> run;
};

TEST(WindowsWlanManager, ScansJoinsAndBounds)
{
    const Row rows[] = {
        {"a system-started scan ends the pending one",
         [](Rig& rig) {
             rig.manager->scan(0);
             rig.manager->scan(0); // pending: never reaches the service
             EXPECT_EQ(countCalls(*rig.service, "scan 0"), 1);
             // An end of scan that the manager did not ask for. It must clear the pending mark all
             // the same, which the second logged call below shows.
             rig.service->systemScan(0);
             ASSERT_TRUE(rig.events->waitFor("scanComplete(0)"));
             rig.manager->scan(0);
             EXPECT_EQ(countCalls(*rig.service, "scan 0"), 2);
         }},
        {"a refused request fails the scan and frees the next",
         [](Rig& rig) {
             wlanservice::ScanBehaviour refused;
             // Refused at the request itself, so no notification follows. scan returns nothing,
             // and the event is the only way the caller hears of it.
             refused.refuse = wlanservice::kErrorBusy;
             rig.service->setScanBehaviour(1, refused);
             rig.manager->scan(1);
             ASSERT_TRUE(rig.events->waitFor("scanFailed(1,WlanScan failed, error code [0xaa])"));
             // Refused again, but logged: the count of 2 shows that the first refusal did not
             // leave a scan pending.
             rig.manager->scan(1);
             EXPECT_EQ(countCalls(*rig.service, "scan 1"), 2);
         }},
        {"a scan failure carries its reason",
         [](Rig& rig) {
             // No scan was requested here. The failure is reported all the same, under the current
             // interface, which is 0 at the start.
             rig.service->systemScan(0, wlanservice::kReasonUnknown);
             ASSERT_TRUE(rig.events->waitFor(
                 "scanFailed(0,wlan_notification_acm_scan_fail, reason code [0x10001]Unknown reason)"));
         }},
        {"a completion with a non-zero reason is a failure only",
         [](Rig& rig) {
             wlanservice::ConnectOutcome outcome;
             wlanservice::ConnectNotification n;
             // The notification keeps its default code, a completion; the non-zero reason alone
             // must turn it into a failure.
             n.reason = 0x30002;
             outcome.notifications = {n};
             rig.service->setConnectOutcome("Guest", outcome);
             // With an empty key the manager stores an open profile. The result is true because
             // the request was accepted; the outcome follows as an event.
             ASSERT_TRUE(rig.manager->connect(1, "Guest", "", "", "", ""));
             // The 1 after the SSID is the WiFiResultCode as a number. The suspected key mismatch,
             // reason 0x48014, gives 2 in the tests below.
             ASSERT_TRUE(rig.events->waitFor("connectFailed(1,Guest,1,WiFi connect failed [0x30002]The network is "
                                             "not available.)"));
             EXPECT_EQ(rig.events->count("connectionChanged"), 0);
             EXPECT_EQ(rig.events->count("connectComplete"), 0);
             EXPECT_TRUE(rig.service->profileNames(1).empty()); // the open temporary profile went
         }},
        {"a success for another network while one is pending",
         [](Rig& rig) {
             ASSERT_TRUE(rig.manager->connect(1, "Lab", "lab-key", "WPA2PSK", "AES", "passPhrase"));
             // A success for a network other than the awaited one changes the connection but does
             // not complete the join: connectionChanged names Guest, while connectComplete comes
             // for Lab alone.
             rig.service->raiseConnection(1, "Guest", wlanservice::kAcmConnectionComplete, 0);
             ASSERT_TRUE(rig.events->waitFor("connectionChanged(1,Guest)"));
             ASSERT_TRUE(rig.events->waitFor("connectComplete(1,Lab)"));
             EXPECT_EQ(rig.events->count("connectComplete(1,Guest)"), 0);
             // A late failure for a network nobody waits for raises nothing at all.
             rig.service->raiseConnection(1, "Guest", wlanservice::kAcmConnectionAttemptFail, 0x48014);
             // An absent event cannot be waited for, so a scan completion raised after the late
             // failure marks the point where the check is made.
             rig.manager->scan(1);
             rig.service->systemScan(1);
             ASSERT_TRUE(rig.events->waitFor("scanComplete(1)"));
             EXPECT_EQ(rig.events->count("connectFailed"), 0);
         }},
        {"ids past the end do nothing",
         [](Rig& rig) {
             // The scenario has interfaces 0 and 1, so 2 is the first id out of range.
             rig.manager->scan(2);
             EXPECT_FALSE(rig.manager->connect(2, "Guest", "k", "WPA2PSK", "AES", "passPhrase"));
             EXPECT_FALSE(rig.manager->connectWithProfile(2, "Guest"));
             rig.manager->disconnect(2);
             rig.manager->reconnectAutoProfile(2);
             EXPECT_TRUE(rig.manager->networks(2).empty());
             EXPECT_TRUE(rig.manager->currentNetwork(2).ssid.empty());
             EXPECT_TRUE(rig.manager->networkAddresses(2).gateway.empty());
             // A rejected id must not become the current interface, although connect and scan move
             // it for valid ids.
             EXPECT_EQ(rig.manager->currentInterfaceId(), 0);
             for (const char* call : {"scan", "setProfile", "connect", "disconnect", "getNetworkBssList"})
                 EXPECT_EQ(countCalls(*rig.service, call), 0) << call;
         }},
        {"an SSID that is no UTF-8 text joins nothing",
         [](Rig& rig) {
             // The bytes FF and FE occur in no UTF-8 text, so the name cannot be converted to the
             // UTF-16 that a profile needs. The call must give up before anything reaches the
             // service, as the two zero counts below show.
             EXPECT_FALSE(rig.manager->connect(1, "\xff\xfe", "k", "WPA2PSK", "AES", "passPhrase"));
             EXPECT_FALSE(rig.manager->connectWithProfile(1, "\xff\xfe"));
             EXPECT_FALSE(rig.manager->hasProfile("\xff\xfe"));
             EXPECT_EQ(countCalls(*rig.service, "setProfile"), 0);
             EXPECT_EQ(countCalls(*rig.service, "connect"), 0);
             // The manager is still usable (its mutex was released) and lists that radio as it is.
             rig.manager->scan(1);
             EXPECT_EQ(countCalls(*rig.service, "scan 1"), 1);
             // Listing hands the SSID out as raw bytes, so this radio is not dropped.
             EXPECT_EQ(rig.manager->networks(1).front().ssid, "\xff\xfe");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A new rig for each row, so that pending scans, stored profiles and recorded events do
        // not carry over. A failed ASSERT ends just the row's lambda, and the next row still runs.
        Rig rig;
        row.run(rig);
    }
}

// The event reads the current interface when its task runs, not when the notification came.
TEST(WindowsWlanManager, EventsCarryTheInterfaceOfTheirTaskTime)
{
    // The gate starts closed, so the task for the scan's end is held before it can read the
    // current interface.
    Rig rig(baseScenario(), false);
    rig.service->systemScan(0);
    // Makes sure the notification has already become a task; only then does the next scan move the
    // current interface from 0 to 1.
    ASSERT_TRUE(rig.gate.waitForWaiting(1));
    rig.manager->scan(1);
    rig.gate.open();
    ASSERT_TRUE(rig.events->waitFor("scanComplete(1)"));
    // Exactly one event: the end of interface 0's scan, reported as 1. The scan requested on
    // interface 1 does not end in this scenario.
    EXPECT_EQ(rig.events->events(), std::vector<std::string>{"scanComplete(1)"});
}

// Destruction waits for held tasks; they run after the handle is gone, so the temporary profile
// cannot be deleted any more, while the (still living) listener hears of the failure.
TEST(WindowsWlanManager, DestructionWaitsForTasksThatFindNoHandle)
{
    Rig rig(baseScenario(), false);
    rig.fail("Guest", 0x48014);
    ASSERT_TRUE(rig.manager->connect(1, "Guest", "guest-key", "WPA2PSK", "AES", "passPhrase"));
    ASSERT_TRUE(rig.gate.waitForWaiting(1));
    // reset() below blocks this thread until the held task is done, so the gate has to be opened
    // from another one. Waiting for closeHandle in the log places the task after the handle's end.
    // EXPECT rather than ASSERT matters here: if the call never comes, the gate still opens after
    // 10 seconds and the test fails instead of hanging.
    std::thread opener([&] {
        EXPECT_TRUE(waitForCalls(*rig.service, "closeHandle", 1));
        rig.gate.open();
    });
    rig.manager.reset();
    opener.join();
    // The prefix stops after code 2, so the reason text is left out of this check.
    EXPECT_EQ(rig.events->count("connectFailed(1,Guest,2,"), 1);
    EXPECT_EQ(countCalls(*rig.service, "deleteProfile"), 0);
    // Deleting a profile needs the handle, so the temporary one stays with the service.
    EXPECT_EQ(rig.service->profileNames(1), std::vector<std::u16string>{u"Guest"});
}

TEST(WindowsWlanManager, FailedJoinsDeleteOnlyTheirOwnProfileAndRestoreTheUsers)
{
    Scenario scenario = baseScenario();
    const std::u16string users = userProfile(u"RoomWiFi", u"auto");
    // Has the name and SSID of a network that interface 1 can see, and is set to auto, so the same
    // profile serves the join by key, the join by name and the fall-back.
    scenario.interfaces[1].profiles = {{u"RoomWiFi", users, 0}};
    Rig rig(scenario);
    rig.fail("RoomWiFi", wlanservice::kReasonPskMismatchSuspected);
    rig.fail("Guest", 0x30002);
    const std::string refused = "WiFi connect failed [0x48014]The network rejected the key: a pre-shared key "
                                "mismatch is suspected.";

    // A profile of the manager's own goes after the failure.
    ASSERT_TRUE(rig.manager->connect(1, "Guest", "wrong", "WPA2PSK", "AES", "passPhrase"));
    ASSERT_TRUE(rig.events->waitFor("connectFailed(1,Guest,1,WiFi connect failed [0x30002]The network is not "
                                    "available.)"));
    // Read straight after the event, with no further wait, so the manager has to finish its
    // clean-up before it raises connectFailed. The same holds for the restored profile below.
    EXPECT_EQ(rig.service->profileNames(1), std::vector<std::u16string>{u"RoomWiFi"});

    // The user's profile of the same name comes back byte for byte; failures with the user's own
    // profile (by name, or as the auto-connect fall-back) delete nothing.
    ASSERT_TRUE(rig.manager->connect(1, "RoomWiFi", "wrong", "WPA2PSK", "AES", "passPhrase"));
    ASSERT_TRUE(rig.events->waitFor("connectFailed(1,RoomWiFi,2," + refused + ")"));
    // A join with a key stores its own document under the same name. Had that one stayed, the text
    // here would hold the key "wrong" instead of the user's.
    EXPECT_EQ(rig.service->storedProfile(1, u"RoomWiFi"), users);
    ASSERT_TRUE(rig.manager->connectWithProfile(1, "RoomWiFi"));
    // The three failures have the same text, so they are told apart by number: the join by key was
    // the first, this is the second, the fall-back makes the third.
    ASSERT_TRUE(rig.events->waitForCount("connectFailed(1,RoomWiFi,2,", 2));
    rig.manager->reconnectAutoProfile(1);
    ASSERT_TRUE(rig.events->waitForCount("connectFailed(1,RoomWiFi,2,", 3));
    EXPECT_EQ(rig.service->storedProfile(1, u"RoomWiFi"), users);
    // The user's profile is put back without a delete at any point; the one delete in the log is
    // for the manager's own Guest profile.
    EXPECT_EQ(countCalls(*rig.service, "deleteProfile 1 RoomWiFi"), 0);
    EXPECT_EQ(countCalls(*rig.service, "deleteProfile 1 Guest"), 1);

    // A refused request leaves nothing behind either.
    wlanservice::ConnectOutcome busy;
    // Here connect itself returns false and no event is waited for, so the user's profile must be
    // back by the time the call returns.
    busy.refuse = wlanservice::kErrorBusy;
    rig.service->setConnectOutcome("RoomWiFi", busy);
    EXPECT_FALSE(rig.manager->connect(1, "RoomWiFi", "other", "WPA2PSK", "AES", "passPhrase"));
    EXPECT_EQ(rig.service->storedProfile(1, u"RoomWiFi"), users);
}

// The first stored auto-connect profile, in interface order and then profile order, whose network
// is visible on the given interface.
TEST(WindowsWlanManager, AutoConnectFallBack)
{
    struct Case {
        const char* label;
        std::vector<wlanservice::StoredProfile> onInterface0;
        std::vector<wlanservice::StoredProfile> onInterface1;
        const char* joined; // nullptr: no request
    };
    // Every case asks for interface 1, which sees Guest, Lab and RoomWiFi. In the first, Office is
    // auto-connect but not visible there, so Lab, also stored on interface 0, wins over RoomWiFi
    // on interface 1. In the second, the Guest profile on interface 0 has spaces around its mode
    // and is passed over; RoomWiFi then comes before Guest because it is stored first, although
    // the Guest radio is listed first.
    const Case cases[] = {
        {"interface order first",
         {{u"Office", userProfile(u"Office", u"auto"), 0}, {u"Lab", userProfile(u"Lab", u"auto"), 0}},
         {{u"RoomWiFi", userProfile(u"RoomWiFi", u"auto"), 0}},
         "Lab"},
        {"then profile order, not the order of the radios",
         {{u"Guest", userProfile(u"Guest", u" auto "), 0}},
         {{u"RoomWiFi", userProfile(u"RoomWiFi", u"auto"), 0}, {u"Guest", userProfile(u"Guest", u"auto"), 0}},
         "RoomWiFi"},
        {"manual and spaced profiles do not count",
         {{u"Lab", userProfile(u"Lab", u"manual"), 0}},
         {{u"Guest", userProfile(u"Guest", u" auto "), 0}},
         nullptr},
        {"nothing visible", {{u"Office", userProfile(u"Office", u"auto"), 0}}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Scenario scenario = baseScenario();
        scenario.interfaces[0].profiles = c.onInterface0;
        scenario.interfaces[1].profiles = c.onInterface1;
        Rig rig(scenario);
        rig.manager->reconnectAutoProfile(1);
        if (c.joined) {
            // The request goes to the interface asked for, even when the profile was found on
            // interface 0, as with Lab.
            EXPECT_EQ(countCalls(*rig.service, std::string("connect 1 ") + c.joined), 1);
            EXPECT_EQ(rig.manager->currentInterfaceId(), 1);
        }
        // Counts requests on every interface. The space after the word belongs to the log's
        // format, so a second attempt or one on interface 0 would show.
        EXPECT_EQ(countCalls(*rig.service, "connect "), c.joined ? 1 : 0);
    }
}

TEST(WindowsWlanManager, NetworkAddresses)
{
    // answers holds the error codes for successive getAdaptersAddresses calls; once they run out,
    // the call succeeds. calls is the number of calls expected in the log.
    struct Case {
        const char* label;
        std::vector<std::uint32_t> answers;
        const char* adapterName;
        std::uint32_t adapterType;
        bool withDhcp;
        wlan::NetworkAddresses expected;
        int calls;
    };
    const wlan::NetworkAddresses full{"192.168.5.1", "192.168.5.2", "192.168.5.3"};
    // The manager tries three times at most: two overflows still leave a successful third call,
    // while three give empty addresses after the same number of calls. Another error is not tried
    // again.
    const Case cases[] = {
        {"at once", {}, kGuid0, 71, true, full, 1},
        {"after two overflows", {111, 111}, kGuid0, 71, true, full, 3},
        {"three overflows", {111, 111, 111}, kGuid0, 71, true, {}, 3},
        {"another error", {wlanservice::kErrorNoData}, kGuid0, 71, true, {}, 1},
        {"no Wi-Fi adapter of that name", {}, kGuid1, 71, true, {}, 1},
        {"a wired adapter of that name", {}, kGuid0, 6, true, {}, 1},
        {"no DHCP server", {}, kGuid0, 71, false, {"192.168.5.1", "", "192.168.5.3"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Scenario scenario = baseScenario();
        wlanservice::AdapterAddresses adapter;
        adapter.adapterName = c.adapterName;
        adapter.interfaceType = c.adapterType;
        auto address = [](std::uint8_t last) {
            wlanservice::SocketAddress a;
            a.family = AF_INET;
            a.bytes = {192, 168, 5, last};
            return a;
        };
        // Put first in the gateway list, so a manager that took the first entry without looking at
        // its family would fail every row that expects an address.
        wlanservice::SocketAddress v6;
        v6.family = AF_INET6;
        v6.bytes[15] = 1;
        adapter.gateways = {v6, address(1)}; // an IPv4 question: the IPv6 gateway is left out
        if (c.withDhcp)
            adapter.dhcpv4Server = address(2);
        adapter.dnsServers = {address(3), address(4)};
        scenario.adapters = {adapter};
        scenario.adapterAnswers = c.answers;
        Rig rig(scenario);
        // Interface 0 has kGuid0, so the row with an adapter named kGuid1 finds no match and
        // yields empty strings.
        const wlan::NetworkAddresses got = rig.manager->networkAddresses(0);
        EXPECT_EQ(got.gateway, c.expected.gateway);
        EXPECT_EQ(got.dhcpServer, c.expected.dhcpServer);
        EXPECT_EQ(got.dnsServer, c.expected.dnsServer);
        EXPECT_EQ(countCalls(*rig.service, "getAdaptersAddresses"), c.calls);
        if (c.calls == 3) {
            // The buffer starts at 15000 bytes and grows by 4096 after each overflow: 15000,
            // 19096, then 23192 on the third call.
            EXPECT_EQ(rig.service->calls().back(), "getAdaptersAddresses " + std::to_string(15000 + 2 * 4096));
        }
    }
}

TEST(WindowsWlanManager, InterfacesConnectionAndProfiles)
{
    Scenario scenario = baseScenario();
    scenario.interfaces[1].profiles = {{u"Lab", userProfile(u"Lab", u"manual"), 0}};
    Rig rig(scenario);
    const auto interfaces = rig.manager->interfaces();
    // ASSERT, because the next lines index the second element.
    ASSERT_EQ(interfaces.size(), 2u);
    EXPECT_EQ(interfaces[1].id, 1);
    EXPECT_EQ(interfaces[1].description, "Adapter 1");

    const wlan::Network office = rig.manager->currentNetwork(0);
    EXPECT_EQ(office.ssid, "Office");
    // The association's BSSID, not the one of the Office radio in the scan list.
    EXPECT_EQ(office.bssid, "001A2B3C4D5E");
    EXPECT_EQ(office.linkQuality, 71);
    EXPECT_EQ(office.rssi, 0);
    EXPECT_TRUE(rig.manager->currentNetwork(1).ssid.empty()); // not connected

    EXPECT_TRUE(rig.manager->hasProfile("Lab"));
    // Profile names are compared whole and with case, so neither another case nor a prefix counts.
    EXPECT_FALSE(rig.manager->hasProfile("lab"));
    EXPECT_FALSE(rig.manager->hasProfile("La"));

    // A join moves the current interface and is seen by the next read of the connection.
    ASSERT_TRUE(rig.manager->connect(1, "Guest", "", "ignored", "ignored", "ignored"));
    // Has to be read before currentNetwork(1) below, which refreshes the interface list and sets
    // the current interface back to 0.
    EXPECT_EQ(rig.manager->currentInterfaceId(), 1);
    ASSERT_TRUE(rig.events->waitFor("connectComplete(1,Guest)"));
    ASSERT_TRUE(rig.events->waitFor("connectionChanged(1,Guest)"));
    EXPECT_EQ(rig.manager->currentNetwork(1).ssid, "Guest");
    const auto open = rig.service->storedProfile(1, u"Guest");
    ASSERT_TRUE(open.has_value());
    EXPECT_NE(open->find(u"<authentication>open</authentication>"), std::u16string::npos);
    EXPECT_EQ(open->find(u"ignored"), std::u16string::npos);
    EXPECT_EQ(rig.manager->currentInterfaceId(), 0); // the read refreshed the list
}

TEST(WindowsWlanManager, WithoutInterfacesOrService)
{
    struct Case {
        const char* label;
        std::shared_ptr<wlanservice::WlanService> service;
        int currentId;
    };
    // The two cases differ in the current id: an empty interface list gives kNoInterface, while a
    // service that cannot be opened leaves it at 0.
    const Case cases[] = {
        {"no interfaces", std::make_shared<SimulatedWlanService>(Scenario()), wlan::WindowsWlanManager::kNoInterface},
        {"no service", std::make_shared<wlanservice::UnavailableWlanService>(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto events = std::make_shared<Events>();
        wlan::WindowsWlanManager manager(c.service);
        manager.setEventListener(events);
        EXPECT_EQ(manager.currentInterfaceId(), c.currentId);
        EXPECT_TRUE(manager.interfaces().empty());
        // Asked again because interfaces() reads the list anew, which must not change the id.
        EXPECT_EQ(manager.currentInterfaceId(), c.currentId);
        // Tries 0, which names no interface here, and the id the manager itself reports, since a
        // caller may pass that one straight back.
        for (const int id : {0, c.currentId}) {
            manager.scan(id);
            EXPECT_TRUE(manager.networks(id).empty());
            EXPECT_TRUE(manager.currentNetwork(id).ssid.empty());
            EXPECT_TRUE(manager.gatewayAddress(id).empty());
            EXPECT_TRUE(manager.dhcpServerAddress(id).empty());
            EXPECT_TRUE(manager.dnsServerAddress(id).empty());
            EXPECT_FALSE(manager.connect(id, "A", "k", "WPA2PSK", "AES", "passPhrase"));
            EXPECT_FALSE(manager.connectWithProfile(id, "A"));
            manager.reconnectAutoProfile(id);
            manager.disconnect(id);
        }
        EXPECT_FALSE(manager.hasProfile("A"));
        // Calls on a missing interface raise no event, unlike a scan the service refuses, which
        // raises scanFailed.
        EXPECT_TRUE(events->events().empty());
    }
}

TEST(WlanRecordText, Forms)
{
    wlanservice::Guid guid;
    // Parsed and printed again, so the text must survive the round trip, including the split of
    // data4 into two groups.
    ASSERT_TRUE(wlanservice::parseGuid("{0F8FAD5B-D9CB-469F-A165-70867728950E}", guid));
    EXPECT_EQ(wlan::guidText(guid), "{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    // Bytes below 0x10 keep their leading zero and letters come out in upper case: 0x0c gives 0C.
    EXPECT_EQ(wlan::bssidText({0x02, 0xab, 0x00, 0x10, 0xff, 0x0c}), "02AB0010FF0C");
    // The last name in the table, then the first number past it.
    EXPECT_EQ(wlan::interfaceStateName(7), "authenticating");
    EXPECT_EQ(wlan::interfaceStateName(8), "unknown");
    // The fields not set here keep the record's defaults, so the expected bssType of 1 and the
    // zeros come from there. The code 0x48014 appears in decimal as 294932.
    wlanservice::ConnectionNotificationData data;
    data.profileName = u"Room";
    data.ssid = wlanservice::makeSsid("Room");
    data.reasonCode = 0x48014;
    EXPECT_EQ(wlan::connectionNotificationText(data, "refused"),
              "WLAN_CONNECTION_NOTIFICATION_DATA[wlanConnectionMode=0, strProfileName=Room, dot11Ssid=Room, "
              "dot11BssType=1, bSecurityEnabled=0, wlanReasonCode(294932)=refused, dwFlags=0]");
}

} // namespace
} // namespace wlantest
