/*
 * Checks the SSDP text layer without any network: the exact bytes of the search requests, and what
 * parseMessage() makes of answers and announcements. Most cases are rows of one table, each run
 * with a fresh record and a fresh log capture so that neither values nor warnings carry over. The
 * remaining test covers how the list of accepted targets, and its order, decides whether a message
 * is taken.
 */
#include "MessageCapture.h"

#include "discovery/DiscoveryConstants.h"
#include "discovery/SsdpMessage.h"

#include <gtest/gtest.h>

using devicediscovery::ssdp::buildSearch;
using devicediscovery::ssdp::parseMessage;

namespace {

const std::string kOlder = "urn:reflexia-com:device";
// The order counts: with the Base Unit target first, a text containing both targets is treated as
// a Base Unit.
const std::vector<std::string> kBoth{devicediscovery::kSsdpTargetBaseUnit, kOlder};
// Ends after the ST line without the closing blank line, so that rows can append further headers
// and finish the message themselves.
const std::string kOk = "HTTP/1.1 200 OK\r\nST: urn:velto-com:baseunit\r\n";
const std::string kOlderOk = "HTTP/1.1 200 OK\r\nST: urn:reflexia-com:device\r\n";

// For a row with accepted false the fields from name to extra are placeholders and are not
// compared; the warning still is.
struct Row {
    const char* what;
    std::string text;
    bool accepted;
    std::string name;
    std::string ip;
    int32_t port;
    int32_t type;
    int32_t vendorId;
    int32_t productId;
    std::string extra;
    const char* warning; // expected warning text, or nullptr for none
};

} // namespace

TEST(SsdpMessage, SearchesAreTheExactRequests)
{
    const std::string expected = "M-SEARCH * HTTP/1.1\r\n"
                                 "HOST: 239.255.255.250:1900\r\n"
                                 "MAN: \"ssdp:discover\"\r\n"
                                 "MX: 1\r\n"
                                 "ST: urn:velto-com:baseunit\r\n"
                                 "USER-AGENT: OS/version UPnP/2.0 Reflexia/2.0\r\n"
                                 "CPFN.UPNP.ORG: UniversalClient\r\n"
                                 "\r\n";
    // Guards the literal itself: the namespace tests recognise this request on the wire by its 186
    // bytes.
    ASSERT_EQ(expected.size(), 186u);
    EXPECT_EQ(buildSearch(devicediscovery::kSsdpTargetBaseUnit).toStdString(), expected);
    std::string older = expected;
    // 22 is the length of the Base Unit target. The older one has 23 characters, which gives the
    // 187 bytes checked below.
    older.replace(older.find("urn:velto-com:baseunit"), 22, kOlder);
    EXPECT_EQ(buildSearch(kOlder).toStdString(), older);
    EXPECT_EQ(older.size(), 187u);
}

TEST(SsdpMessage, MessageTable)
{
    // The type is 3 for the Base Unit target, 4 with PROTOCOL UPC and 2 with RFX1. Under RFX1 the
    // VID keeps only its low byte: 300 becomes 44, and 259 becomes 3, which with PID 3 maps to
    // 0x20000040 and 0x300. Where two name headers are present, the first gives the name. A
    // decoded base64 name ends at its zero byte, while a plain HOSTNAME keeps one; both literals
    // need an explicit length, or they would stop at that byte.
    const Row rows[] = {
        {"lower-case header names", kOk + "location: 10.0.0.7:6542\r\nhostname: Room 1\r\n\r\n", true, "Room 1", "10.0.0.7",
         6542, 3, 0, 0, "", nullptr},
        {"NOTIFY announcement", "NOTIFY * HTTP/1.1\r\nNT: urn:velto-com:baseunit\r\nNTS: ssdp:alive\r\nROOMNAME: R\r\n\r\n",
         true, "R", "", 0, 3, 0, 0, "", nullptr},
        {"LOCATION as a URL", kOk + "LOCATION: http://10.0.0.7:80/desc.xml\r\n\r\n", true, "", "", 0, 3, 0, 0, "", nullptr},
        {"LOCATION without a colon", kOk + "LOCATION: 10.0.0.7\r\n\r\n", true, "", "", 0, 3, 0, 0, "", nullptr},
        {"LOCATION port out of range", kOk + "LOCATION: 10.0.0.7:99999999999\r\n\r\n", true, "", "10.0.0.7", 0, 3, 0, 0, "",
         "Exception during parsing LOCATION: stoi argument out of range"},
        {"404 status", "HTTP/1.1 404 Not Found\r\nST: urn:velto-com:baseunit\r\n\r\n", false, "", "", 0, 0, 0, 0, "", nullptr},
        {"NOTIFY in lower case", "notify * http/1.1\r\nNT: urn:velto-com:baseunit\r\n\r\n", false, "", "", 0, 0, 0, 0, "",
         nullptr},
        {"LF-only lines", "HTTP/1.1 200 OK\nST: urn:velto-com:baseunit\nHOSTNAME: x\n\n", false, "", "", 0, 0, 0, 0, "",
         nullptr},
        {"no search target", "HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\n\r\n", false, "", "", 0, 0, 0, 0, "", nullptr},
        {"byebye", "NOTIFY * HTTP/1.1\r\nNT: urn:velto-com:baseunit\r\nNTS: ssdp:byebye\r\n\r\n", false, "", "", 0, 0, 0, 0,
         "", nullptr},
        {"ROOMNAME-BASE64 then HOSTNAME",
         kOk + "ROOMNAME-BASE64: " + QByteArray("Raum \xc3\x9c\0rest", 12).toBase64().toStdString() + "\r\nHOSTNAME: h\r\n\r\n",
         true, "Raum \xc3\x9c", "", 0, 3, 0, 0, "", nullptr},
        {"HOSTNAME then ROOMNAME", kOk + "HOSTNAME: host\r\nROOMNAME: room\r\n\r\n", true, "host", "", 0, 3, 0, 0, "", nullptr},
        {"PROTOCOL UPC", kOk + "PROTOCOL: UPC\r\n\r\n", true, "", "", 0, 4, 0, 0, "", nullptr},
        {"older target without PROTOCOL", kOlderOk + "HOSTNAME: old\r\n\r\n", false, "", "", 0, 0, 0, 0, "", nullptr},
        {"RFX1, VID 300 and PID 2", kOlderOk + "PROTOCOL: RFX1\r\nVID: 300\r\nPID: 2\r\n\r\n", true, "", "", 0, 2, 44, 2, "",
         nullptr},
        {"RFX1, VID 259 and PID 3", kOlderOk + "PROTOCOL: RFX1\r\nVID: 259\r\nPID: 3\r\n\r\n", true, "", "", 0, 2,
         0x20000040, 0x300, "", nullptr},
        {"VID 12abc", kOk + "VID: 12abc\r\n\r\n", true, "", "", 0, 3, 12, 0, "", nullptr},
        {"VID abc", kOk + "VID: abc\r\n\r\n", true, "", "", 0, 3, 0, 0, "", "Exception during parsing VID: invalid stoi argument"},
        {"PID out of range", kOk + "PID: 99999999999\r\n\r\n", true, "", "", 0, 3, 0, 0, "",
         "Exception during parsing PID: stoi argument out of range"},
        {"SERVER alone", kOk + "SERVER: TK-9\r\n\r\n", true, "", "", 0, 3, 0, 0, R"({"prodname":"TK-9"})", nullptr},
        {"SERIALNUMBER stays text", kOk + "SERIALNUMBER: 1234\r\nSERVER: TK-9\r\n\r\n", true, "", "", 0, 3, 0, 0,
         R"({"prodname":"TK-9","serialnumber":"1234"})", nullptr},
        {"no line break at all", "HTTP/1.1 200 OK urn:velto-com:baseunit", false, "", "", 0, 0, 0, 0, "", nullptr},
        {"zero bytes inside", kOk + std::string("HOSTNAME: a\0b\r\n\r\n", 15), true, std::string("a\0b", 3), "", 0, 3, 0, 0, "",
         nullptr},
    };
    for (const Row& row : rows) {
        // Has to exist before parseMessage() runs, and is made anew for each row so that it holds
        // that row's warnings only.
        MessageCapture log;
        BaseUnitProperties d;
        const bool accepted = parseMessage(row.text, kBoth, d);
        EXPECT_EQ(accepted, row.accepted) << row.what;
        const QStringList expectedWarnings = row.warning ? QStringList{QString::fromUtf8(row.warning)} : QStringList();
        // Compares the whole list, so an unexpected extra warning fails as well, and rejected
        // messages must be silent unless the row says otherwise.
        EXPECT_EQ(log.warnings(), expectedWarnings) << row.what;
        // Skips the fields of rejected messages, and also those of a wrong verdict, which has
        // already been reported above.
        if (!accepted || !row.accepted)
            continue;
        EXPECT_EQ(d.name, row.name) << row.what;
        EXPECT_EQ(d.ip, row.ip) << row.what;
        EXPECT_EQ(d.commandPort, row.port) << row.what;
        EXPECT_EQ(d.protocolType, row.type) << row.what;
        EXPECT_EQ(d.vendorId, row.vendorId) << row.what;
        EXPECT_EQ(d.productId, row.productId) << row.what;
        EXPECT_EQ(d.extraData, row.extra) << row.what;
    }
}

TEST(SsdpMessage, OnlyTheConfiguredTargetsMatch)
{
    // Searching for the Base Unit target alone, an answer for the older family is not taken.
    BaseUnitProperties d;
    // The same target with PROTOCOL RFX1 is accepted in the table above, where both targets are
    // listed; here only the list differs.
    EXPECT_FALSE(parseMessage(kOlderOk + "PROTOCOL: RFX1\r\n\r\n", {devicediscovery::kSsdpTargetBaseUnit}, d));
    // The first listed target found in the text decides: the older one gives no type by itself.
    BaseUnitProperties both;
    // The older target occurs only in the X header, yet being first in the list it wins over the
    // one in ST. With no PROTOCOL header to supply a type, the message is refused.
    EXPECT_FALSE(parseMessage(kOk + "X: urn:reflexia-com:device\r\n\r\n", {kOlder, devicediscovery::kSsdpTargetBaseUnit}, both));
    BaseUnitProperties reversed;
    // The same text with the list the other way round: the Base Unit target is found first and
    // brings type 3 with it.
    EXPECT_TRUE(parseMessage(kOk + "X: urn:reflexia-com:device\r\n\r\n", kBoth, reversed));
    EXPECT_EQ(reversed.protocolType, 3);
}
