// Which address the manager takes for a listed Base Unit, by where the laptop is. No variant is
// installed here: the attempt's thread makes no adapter, only the address matters.
#include "ManagerFixture.h"

#include "connection/BaseUnitConnectionVariants.h"

namespace managertest {
namespace {

struct AddressCase {
    const char* label;
    std::string wifi;                // the laptop's current Wi-Fi ("" none)
    wlan::NetworkAddresses addresses; // gateway, DHCP, DNS of that Wi-Fi
    const char* wired;
    bool wiredRoutable;
    const char* clientMode;
    const char* line;    // the deciding log line
    const char* address; // the attempt's address, or "" when none is made
    const char* ask;     // askForWiFiSwitch argument, or ""
    const char* itemSsid = "BU-T"; // the SSID the Base Unit announced ("" when found on the wired network)
    bool adapter = true;           // the laptop has a Wi-Fi adapter
};

const char* const kNoAddress = "no address of the baseunit is known; connect failed";

const char* const P = "[BaseUnitNetworkConnectionManager::connectToBaseUnit] ";

class Address : public ManagerFixture, public ::testing::WithParamInterface<AddressCase> {
protected:
    void SetUp() override
    {
        client::setVariantFactory(nullptr);
        ManagerFixture::SetUp();
    }
};

TEST_P(Address, IsChosenByWhereTheLaptopIs)
{
    const AddressCase c = GetParam();
    if (c.adapter) {
        wlan->setNetwork(0, c.wifi);
        wlan->setAddresses(0, {c.addresses});
    }
    addItem("Room", c.itemSsid, c.wired, "10.9.9.9", c.clientMode);
    addItem("Other", "BU-O", "");
    addItem("Wired only", "", "10.7.7.7"); // another Base Unit without Wi-Fi: "" is nobody's SSID
    wiredRoutes[c.wired] = c.wiredRoutable;

    ASSERT_TRUE(manager->connectByName("Room"));
    EXPECT_EQ(count(std::string(P) + c.line), 1) << c.line;
    if (*c.address) {
        EXPECT_EQ(count(std::string("[BaseUnitNetworkConnectionManager::createBaseUnitConnection] baseunit IP: ") +
                        c.address + ", attempt 1/4"),
                  1);
        EXPECT_EQ(events, QStringList{"connecting"});
    } else if (*c.ask) {
        EXPECT_EQ(events, QStringList{QStringLiteral("askForWiFiSwitch(%1)").arg(c.ask)});
        EXPECT_EQ(count("attempt 1/4"), 0);
    } else {
        // Nothing to try: the request ends with its error, after connectByName has returned, so
        // that no caller waits in "connecting" for ever.
        EXPECT_TRUE(events.isEmpty());
        EXPECT_TRUE(spinUntil([this] { return !events.isEmpty(); }));
        EXPECT_EQ(events, QStringList{"connectionError(NoBaseUnitAddress)"});
        EXPECT_EQ(count("attempt 1/4"), 0);
        EXPECT_EQ(count(std::string(P) + kNoAddress), 1);
    }
    // Never the Base Unit's own wireless address on this road, and never a Wi-Fi the laptop is not on.
    EXPECT_EQ(count("10.9.9.9"), 0);
    if (c.wifi.empty()) {
        EXPECT_EQ(count("on baseunit WiFi"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Address,
    ::testing::Values(
        AddressCase{"wired", "Office", {}, "10.5.5.5", true, "", "on network, connect to IP: 10.5.5.5", "10.5.5.5", ""},
        AddressCase{"wiredWithoutWiFi", "", {}, "10.5.5.5", true, "", "on network, connect to IP: 10.5.5.5", "10.5.5.5", ""},
        AddressCase{"targetGateway", "BU-T", {"192.168.5.1", "192.168.5.2", "192.168.5.3"}, "10.5.5.5", false, "",
                    "on baseunit WiFi BU-T, connect to IP: 192.168.5.1", "192.168.5.1", ""},
        AddressCase{"targetDhcp", "BU-T", {"", "192.168.5.2", "192.168.5.3"}, "", false, "",
                    "on baseunit WiFi BU-T, connect to IP: 192.168.5.2", "192.168.5.2", ""},
        AddressCase{"targetDns", "BU-T", {"", "", "192.168.5.3"}, "", false, "",
                    "on baseunit WiFi BU-T, connect to IP: 192.168.5.3", "192.168.5.3", ""},
        AddressCase{"targetNone", "BU-T", {"", "", ""}, "", false, "", "on baseunit WiFi BU-T, connect to IP: ", "", ""},
        // Found on the wired network (no SSID) while the laptop is on no Wi-Fi: its addresses, never
        // "on baseunit WiFi" because "" equals "".
        AddressCase{"announcedWithoutSsid", "", {"192.168.5.1", "", ""}, "10.5.5.5", false, "",
                    "on network, connect to IP: 10.5.5.5", "10.5.5.5", "", ""},
        AddressCase{"announcedWithoutSsidClientMode", "", {}, "", false, "10.6.6.6",
                    "connect to the baseunit's client mode IP: 10.6.6.6", "10.6.6.6", "", ""},
        AddressCase{"announcedWithoutSsidNoAddress", "", {}, "", false, "", kNoAddress, "", "", ""},
        AddressCase{"officeWithoutSsidNoAddress", "Office", {}, "", false, "", kNoAddress, "", "", ""},
        // No Wi-Fi adapter: no Wi-Fi to switch to, the announced addresses or the error.
        AddressCase{"noAdapterWired", "", {}, "10.5.5.5", false, "10.6.6.6", "on network, connect to IP: 10.5.5.5",
                    "10.5.5.5", "", "BU-T", false},
        AddressCase{"noAdapterClientMode", "", {}, "", false, "10.6.6.6",
                    "connect to the baseunit's client mode IP: 10.6.6.6", "10.6.6.6", "", "BU-T", false},
        AddressCase{"noAdapterNoAddress", "", {}, "", false, "", kNoAddress, "", "", "BU-T", false},
        AddressCase{"officeUnroutableWired", "Office", {}, "10.5.5.5", false, "10.6.6.6",
                    "on network, connect to IP: 10.5.5.5", "10.5.5.5", ""},
        AddressCase{"officeClientMode", "Office", {}, "", false, "10.6.6.6",
                    "connect to the baseunit's client mode IP: 10.6.6.6", "10.6.6.6", ""},
        AddressCase{"officeNeither", "Office", {}, "", false, "", "from \"Office\" switch to baseunit WiFi: BU-T", "",
                    "BU-T"},
        AddressCase{"noWiFi", "", {}, "10.5.5.5", false, "10.6.6.6", "connect to baseunit WiFi: BU-T", "", "BU-T"},
        AddressCase{"otherBaseUnitsWiFi", "BU-O", {"192.168.7.1", "", ""}, "10.5.5.5", false, "10.6.6.6",
                    "connect to baseunit WiFi: BU-T", "", "BU-T"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.label); });

TEST_F(Address, ANameMatchingOnlyAnSsidConnectsToThatItem)
{
    wlan->setNetwork(0, "Office");
    addItem("Room", "BU-T", "10.5.5.5");
    wiredRoutes["10.5.5.5"] = true;
    ASSERT_TRUE(manager->connectByName("BU-T"));
    EXPECT_EQ(count("baseunit IP: 10.5.5.5, attempt 1/4"), 1);
}

TEST_F(Address, AnUnknownNameIsTriedAsAnAddress)
{
    ASSERT_TRUE(manager->connectByName("10.8.8.8"));
    EXPECT_EQ(count("[BaseUnitNetworkConnectionManager::connectByIP] baseunit = 10.8.8.8"), 1);
    EXPECT_EQ(count("baseunit IP: 10.8.8.8, attempt 1/4"), 1);
}

} // namespace
} // namespace managertest
