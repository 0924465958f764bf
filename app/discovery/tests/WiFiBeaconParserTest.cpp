// The Base Unit element of beacons built by scapy: the element walk, both payload kinds and what
// each does with malformed input.
#include "Radios.h"

#include "../../connection/tests/LogLines.h"
#include "discovery/BaseUnitRadioIds.h"
#include "discovery/WiFiBeaconParser.h"

#include <gtest/gtest.h>

namespace {

struct BeaconCase {
    const char* name;
    WiFiBeaconInfo expected;
    int warnings; // "The Velto WiFi beacon length is not correct"
};

WiFiBeaconInfo record(bool valid, int version, std::vector<std::string> fields)
{
    fields.resize(10);
    WiFiBeaconInfo info;
    info.valid = valid;
    info.version = version;
    info.serialNumber = fields[0];
    info.product = fields[1];
    info.meetingRoom = fields[2];
    info.wirelessIP = fields[3];
    info.wirelessPort = fields[4];
    info.wiredIP = fields[5];
    info.wiredPort = fields[6];
    info.clientModeIP = fields[7];
    info.rawJson = fields[8];
    return info;
}

const std::string kRoomAJson =
    R"({"s":"123456","m":"Q7HERON","n":"Room A","c":[{"t":"l","i":"10.99.0.4","s":["RX2:6542"]}]})";
const std::string kCutJson = std::string(R"({"s":"1","n":"Cut room","m":"TK-9"})") + std::string(9, ' ');

//                  serial        product    room        wirelessIP     port    wiredIP        port    clientMode   raw
const BeaconCase kCases[] = {
    {"json", record(true, 0, {"123456", "Q7HERON", "Room A", "", "", "10.99.0.4", "6542", "", kRoomAJson}), 0},
    // A later qualifying element replaces the record, also with an invalid one.
    {"emptyAfterGood", record(false, 0, {}), 0},
    // Another OUI, kind 2 and a 3-byte element are not Base Unit elements.
    {"skippedAfterGood", record(true, 0, {"123456", "Q7HERON", "Room A", "", "", "10.99.0.4", "6542", "", kRoomAJson}), 0},
    {"tlv", record(true, 1, {"123456", "TK-9", "Room T", "192.168.2.1", "", "10.0.0.7", "", "172.16.0.9"}), 0},
    {"tlvShortAddress", record(true, 1, {"", "", "Room S"}), 0},
    {"tlvSerialMax", record(true, 1, {"4294967295"}), 0},
    {"tlvOverlongEntry", record(false, 1, {"", "", "Room O"}), 1},
    {"tlvLoneTypeByte", record(false, 1, {"", "", "Room L"}), 1},
    {"jsonServices", record(true, 0, {"", "", "", "192.168.2.1", "6542", "", "", "", R"({"c":[{"t":"w","i":"192.168.2.1","s":["R:5","RX2:6542"]}]})"}), 0},
    {"jsonEmptyPort", record(true, 0, {"", "", "", "", "", "10.0.0.2", "", "", R"({"c":[{"t":"l","i":"10.0.0.2","s":["RX2:"]}]})"}), 0},
    {"jsonUpperCaseKind", record(true, 0, {"", "", "Room W", "", "", "", "", "", R"({"n":"Room W","c":[{"t":"W","i":"192.168.2.1"}]})"}), 0},
    {"jsonNulTail", record(true, 0, {"", "", "Room N", "", "", "", "", "", std::string(R"({"n":"Room N"})") + std::string("\0tail{", 6)}), 0},
    {"notJson", record(true, 0, {"", "", "", "", "", "", "", "", "<Room/>"}), 0},
    // The length byte claims 200 with 48 data bytes left: cut to them, then the walk ends.
    {"overlongElement", record(true, 0, {"1", "TK-9", "Cut room", "", "", "", "", "", kCutJson}), 0},
};

void expectSame(const WiFiBeaconInfo& actual, const WiFiBeaconInfo& expected, const char* name)
{
    EXPECT_EQ(actual.valid, expected.valid) << name;
    EXPECT_EQ(actual.version, expected.version) << name;
    EXPECT_EQ(actual.serialNumber, expected.serialNumber) << name;
    EXPECT_EQ(actual.product, expected.product) << name;
    EXPECT_EQ(actual.meetingRoom, expected.meetingRoom) << name;
    EXPECT_EQ(actual.wirelessIP, expected.wirelessIP) << name;
    EXPECT_EQ(actual.wirelessPort, expected.wirelessPort) << name;
    EXPECT_EQ(actual.wiredIP, expected.wiredIP) << name;
    EXPECT_EQ(actual.wiredPort, expected.wiredPort) << name;
    EXPECT_EQ(actual.clientModeIP, expected.clientModeIP) << name;
    EXPECT_EQ(actual.rawJson, expected.rawJson) << name;
}

} // namespace

TEST(WiFiBeaconParser, ScapyBuiltElements)
{
    std::string error;
    const QJsonObject cases = findertest::beaconCases(&error);
    ASSERT_TRUE(error.empty()) << error;
    const WiFiBeaconParser parser(defaultBaseUnitRadioIds().beaconOui);
    connectiontest::takeLines();
    for (const BeaconCase& c : kCases) {
        ASSERT_TRUE(cases.contains(QLatin1String(c.name))) << c.name;
        const WiFiBeaconInfo info = parser.parse(findertest::bytesOf(cases, c.name));
        expectSame(info, c.expected, c.name);
        EXPECT_EQ(connectiontest::countContaining(connectiontest::takeLines(),
                                                  "[WiFiBeaconParser parseVeltoInfo_V1] The Velto WiFi beacon length "
                                                  "is not correct"),
                  c.warnings)
            << c.name;
    }
}

TEST(WiFiBeaconParser, AnotherMakerOuiFindsNothingAndEmptyInputIsHarmless)
{
    std::string error;
    const QJsonObject cases = findertest::beaconCases(&error);
    ASSERT_TRUE(error.empty()) << error;
    const WiFiBeaconParser other({0x02, 0x4C, 0x51});
    expectSame(other.parse(findertest::bytesOf(cases, "json")), WiFiBeaconInfo(), "other OUI");
    const WiFiBeaconParser parser(defaultBaseUnitRadioIds().beaconOui);
    expectSame(parser.parse({}), WiFiBeaconInfo(), "no bytes");
    expectSame(parser.parse({221}), WiFiBeaconInfo(), "one byte");
    expectSame(WiFiBeaconParser::parseJsonInfo(nullptr, 0), WiFiBeaconInfo(), "empty JSON");
    expectSame(WiFiBeaconParser::parseVeltoInfo_V1(nullptr, 0), WiFiBeaconInfo(), "empty TLV");
}
