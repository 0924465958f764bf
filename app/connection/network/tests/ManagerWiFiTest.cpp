// Wi-Fi switching and address resolution over the scripted WLAN manager and a manual clock.
#include "ManagerFixture.h"

#include "connection/BaseUnitConnectionVariants.h"

#include <testsupport/EventLoop.h>

namespace managertest {
namespace {

using Calls = std::vector<std::string>;

class WiFi : public ManagerFixture {
protected:
    void SetUp() override
    {
        client::setVariantFactory(nullptr);
        ManagerFixture::SetUp();
        addItem("Room", "BU-T", "");
        addItem("Other", "BU-O", "");
    }
    // The user asked for "Room" while on `wifi`: the manager asks for the switch.
    void askedFrom(const std::string& wifi, const std::string& gateway = std::string())
    {
        onWiFi(wifi, gateway);
        ASSERT_TRUE(manager->connectByName("Room"));
        ASSERT_EQ(outcomes(), QStringList{"askForWiFiSwitch(BU-T)"});
        events.clear();
    }
    void joined(std::vector<wlan::NetworkAddresses> polls)
    {
        wlan->setNetwork(0, "BU-T");
        wlan->setAddresses(0, std::move(polls));
    }
    bool attemptTo(const std::string& address)
    {
        return count("[BaseUnitNetworkConnectionManager::createBaseUnitConnection] baseunit IP: " + address +
                     ", attempt 1/4") == 1;
    }
};

// Leaving the office Wi-Fi keeps its SSID and gateway; the gateway the adapter still reports from
// there is never taken for the Base Unit's; disconnecting goes back by the office profile.
TEST_F(WiFi, LeavingTheOfficeAndComingBack)
{
    askedFrom("Office", "192.168.1.1");
    wlan->addProfile("Office");
    manager->directConnectToBaseunitWiFi("BU-T", "s3cret-phrase");
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::directConnectToBaseunitWiFi] WiFi current: Office, target: BU-T"), 1);
    EXPECT_EQ(wlan->calls(), Calls{"connect(0,BU-T,key,WPA2PSK,AES,passPhrase)"});

    joined({{"192.168.1.1", "", ""}, {"192.168.1.1", "", ""}, {"192.168.1.1", "", ""}, {"192.168.5.1", "", ""}});
    const int pollsBefore = wlan->addressPolls(0);
    EXPECT_TRUE(manager->onBaseunitWiFiConnected("BU-T"));
    EXPECT_EQ(wlan->addressPolls(0), pollsBefore); // returns before the first poll
    clock->advance(1099);
    EXPECT_EQ(wlan->addressPolls(0), 0);
    clock->advance(1);
    EXPECT_EQ(wlan->addressPolls(0), 1);
    clock->advance(300);
    EXPECT_EQ(outcomes(), QStringList{"baseunitIpResolved(192.168.5.1)"});
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onResolveBaseunitIP] Get the baseunit(BU-T) IP: 192.168.5.1"), 1);
    EXPECT_TRUE(attemptTo("192.168.5.1"));

    manager->disconnectFromBaseUnit();
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::backToOriginalWifi] reconnect WiFi from \"BU-T\" back to the "
                    "origin: Office"),
              1);
    EXPECT_EQ(wlan->calls().back(), "connectWithProfile(0,Office)");
    EXPECT_EQ(count("s3cret-phrase"), 0);
}

TEST_F(WiFi, JoinRefusedAtOnce)
{
    askedFrom("Office");
    wlan->setConnectResult(false);
    manager->directConnectToBaseunitWiFi("BU-T", "pw");
    EXPECT_EQ(outcomes(), QStringList{"wiFiConnectFailed"});
}

TEST_F(WiFi, WithoutPassphraseTheStoredProfileOrTheUser)
{
    askedFrom("Office");
    manager->directConnectToBaseunitWiFi("BU-T", "");
    EXPECT_EQ(outcomes(), QStringList{"baseunitWiFiRequirePassword(BU-T)"});
    EXPECT_TRUE(wlan->calls().empty());
    events.clear();
    wlan->addProfile("BU-T");
    manager->directConnectToBaseunitWiFi("BU-T", "");
    EXPECT_TRUE(outcomes().isEmpty());
    EXPECT_EQ(wlan->calls(), Calls{"connectWithProfile(0,BU-T)"});
}

struct FailCase {
    const char* label;
    wlan::WiFiResultCode code;
    bool officeProfile;
    QStringList expected;
};

class JoinFails : public WiFi, public ::testing::WithParamInterface<FailCase> {};

TEST_P(JoinFails, LeadBackToTheOriginal)
{
    const FailCase c = GetParam();
    askedFrom("Office");
    if (c.officeProfile)
        wlan->addProfile("Office");
    manager->directConnectToBaseunitWiFi("BU-T", "pw");
    // Both failures arrive queued from the WLAN's worker, in order: only the target's counts.
    wlan->failJoin("Elsewhere", wlan::WiFiResultCode::IncorrectPassword, "other network");
    wlan->failJoin("BU-T", c.code, "scripted");
    ASSERT_TRUE(testsupport::spinUntil([&] { return outcomes().size() >= c.expected.size(); }, 10000));
    EXPECT_EQ(outcomes(), c.expected);
    EXPECT_EQ(count(QStringLiteral("[BaseUnitNetworkConnectionManager::onWiFiConnectFail] Connect to base unit fail: "
                                   "ssid: BU-T, code: %1, reason: scripted")
                        .arg(int(c.code))
                        .toStdString()),
              1);
    EXPECT_EQ(wlan->calls().back(), "connectWithProfile(0,Office)");
}

INSTANTIATE_TEST_SUITE_P(
    Table, JoinFails,
    ::testing::Values(
        FailCase{"refusedWithProfile", wlan::WiFiResultCode::IncorrectPassword, true, {"incorrectWiFiPassword"}},
        FailCase{"refusedNoProfile", wlan::WiFiResultCode::IncorrectPassword, false,
                 {"incorrectWiFiPassword", "nonBaseunitWiFiRequirePassword(Office)"}},
        FailCase{"otherFailure", wlan::WiFiResultCode::ConnectFailed, true, {"wiFiConnectFailed"}}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.label); });

TEST_F(WiFi, AJoinFromNoWiFiHasNoOriginal)
{
    askedFrom("");
    manager->directConnectToBaseunitWiFi("BU-T", "pw");
    wlan->failJoin("BU-T", wlan::WiFiResultCode::ConnectFailed, "scripted");
    EXPECT_TRUE(testsupport::spinUntil(
        [&] { return count("[BaseUnitNetworkConnectionManager::backToOriginalWifi] The original WiFi is unknown") == 1; },
        10000));
}

TEST_F(WiFi, AListedWirelessAddressIsUsedAtOnce)
{
    addItem("Listed", "BU-L", "", "10.9.9.9");
    wlan->setNetwork(0, "BU-L");
    EXPECT_TRUE(manager->onBaseunitWiFiConnected("BU-L"));
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onBaseunitWiFiConnected] Get the baseunit wirelessIP: 10.9.9.9"), 1);
    EXPECT_TRUE(attemptTo("10.9.9.9")); // without a turn of the event loop or the clock
    EXPECT_EQ(wlan->addressPolls(0), 0);
}

TEST_F(WiFi, AnUnknownNetworkThatIsNotTheTarget)
{
    EXPECT_FALSE(manager->onBaseunitWiFiConnected("Cafe"));
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onBaseunitWiFiConnected] Not a baseunit WiFi Cafe"), 1);
    clock->advance(20000);
    EXPECT_EQ(wlan->addressPolls(0), 0);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(WiFi, TheTargetSsidCountsAsABaseUnitNetwork)
{
    askedFrom("Office");
    list->clearAll(); // the list lost the item meanwhile
    joined({{"", "", ""}, {"192.168.5.1", "", ""}});
    EXPECT_TRUE(manager->onBaseunitWiFiConnected("BU-T"));
    clock->advance(1200);
    EXPECT_EQ(outcomes(), QStringList{"baseunitIpResolved(192.168.5.1)"});
}

TEST_F(WiFi, GatewayInTheSecondRound)
{
    askedFrom("Office");
    std::vector<wlan::NetworkAddresses> polls(10, wlan::NetworkAddresses{});
    polls.push_back({"192.168.5.1", "", ""});
    joined(polls);
    ASSERT_TRUE(manager->onBaseunitWiFiConnected("BU-T"));
    clock->advance(2100); // round 1: 1100 .. 2100
    EXPECT_EQ(wlan->addressPolls(0), 10);
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onResolveBaseunitIP] The baseunit(BU-T) IP not resolved yet"), 1);
    EXPECT_TRUE(outcomes().isEmpty());
    clock->advance(999);
    EXPECT_TRUE(outcomes().isEmpty());
    clock->advance(1); // round 2 begins at 3100
    EXPECT_EQ(outcomes(), QStringList{"baseunitIpResolved(192.168.5.1)"});
    EXPECT_TRUE(attemptTo("192.168.5.1"));
}

TEST_F(WiFi, NoGatewayEverFailsOnceInTheFirstRoundPastTenSeconds)
{
    askedFrom("Office");
    joined({{"", "", ""}});
    ASSERT_TRUE(manager->onBaseunitWiFiConnected("BU-T"));
    clock->advance(10099);
    EXPECT_TRUE(outcomes().isEmpty());
    clock->advance(1); // round 5 ends at 10100
    EXPECT_EQ(outcomes(), QStringList{"baseunitIpResolveFailed(BU-T)"});
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::onResolveBaseunitIP] Cannot get the baseunit(BU-T) IP "), 1);
    EXPECT_EQ(wlan->addressPolls(0), 50);
    clock->advance(30000);
    EXPECT_EQ(outcomes().size(), 1);
    EXPECT_EQ(wlan->addressPolls(0), 50);
}

TEST_F(WiFi, RestoreWithoutOriginal)
{
    onWiFi("BU-O");
    manager->restoreWiFi(false);
    EXPECT_EQ(wlan->calls(), Calls{"disconnect(0)"});
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::restoreWiFi] disconnect WiFi from \"BU-O\". Back to disconnected"), 1);
    onWiFi("Office");
    manager->restoreWiFi(false);
    EXPECT_EQ(wlan->calls(), Calls{"disconnect(0)"});
}

TEST_F(WiFi, ExitRejoinsTheOriginalByProfileOrAutomatically)
{
    askedFrom("Office");
    manager->directConnectToBaseunitWiFi("BU-T", "pw");
    manager->prepareExit(); // no Office profile: the automatic one, no password request
    EXPECT_EQ(wlan->calls(),
              (Calls{"connect(0,BU-T,key,WPA2PSK,AES,passPhrase)", "connectWithProfile(0,Office)", "reconnectAutoProfile(0)"}));
    EXPECT_TRUE(outcomes().isEmpty());

    askedFrom("Office");
    wlan->addProfile("Office");
    manager->directConnectToBaseunitWiFi("BU-T", "pw");
    manager->prepareExit();
    EXPECT_EQ(wlan->calls().back(), "connectWithProfile(0,Office)");
}

} // namespace
} // namespace managertest
