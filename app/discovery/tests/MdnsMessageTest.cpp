/*
 * Checks both directions of the mDNS code: the exact bytes of the queries it builds and what it
 * reads from responses. Responses are put together from the DnsBytes.h builders, and each table
 * row pairs one datagram with the verdict and the record expected from it. A valid verdict means
 * that the message could be read, not that a Base Unit was found: a readable response without a
 * usable service record gives an empty record. New cases need only a new row, as one loop runs
 * them all.
 */
#include "DnsBytes.h"

#include "discovery/DiscoveryConstants.h"
#include "discovery/MdnsMessage.h"

#include <gtest/gtest.h>

using namespace dnsbytes;
using devicediscovery::mdns::buildQuery;
using devicediscovery::mdns::parseResponse;

namespace {

// Arguments left out keep the value that the parser must leave when the datagram says nothing
// about that field.
BaseUnitProperties device(std::string name, std::string ip, int32_t port, int32_t type, int32_t vendorId = 0,
                          int32_t productId = 0, std::string ssid = "", std::string extra = "")
{
    BaseUnitProperties d;
    d.name = std::move(name);
    d.ip = std::move(ip);
    d.commandPort = port;
    d.protocolType = type;
    d.vendorId = vendorId;
    d.productId = productId;
    d.ssid = std::move(ssid);
    d.extraData = std::move(extra);
    return d;
}

// Type 33 is SRV and type 1 is A. roomOwner() holds its name in a function-local static, so it is
// ready when these globals are initialised.
const QByteArray kSrv = record(roomOwner(), 33, 120, srv(4000));
const QByteArray kA = record(labels({"host", "local"}), 1, 120, a(10, 0, 0, 5));

// Puts a type 16 (TXT) record behind the SRV record of the same owner, with the answer count of 2
// to match. The strings therefore describe RoomA, whose port is 4000.
QByteArray withTxt(std::initializer_list<std::string> strings)
{
    return header(0x8400, 2) + kSrv + record(roomOwner(), 16, 120, txt(strings));
}

struct Row {
    const char* what;
    QByteArray datagram;
    bool valid;
    // Compared only when the datagram is valid; rows that must be rejected leave it empty.
    BaseUnitProperties expected;
};

} // namespace

// A query is a 12-byte header with one question, then the service name, type 12 (PTR) and class 1
// (IN).
TEST(MdnsMessage, QueriesAreTheExactPtrQuestions)
{
    // The length is passed because the literal is full of zero bytes, at the first of which a
    // plain C string would end. It adds up as 12 for the header, 24 for the name and 4 for type
    // and class, 40 in all.
    const QByteArray baseUnit("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00"
                              "\x0b_reflexia2s\x04_tcp\x05local\x00"
                              "\x00\x0c\x00\x01",
                              40);
    // Compared as hex text, so a mismatch prints readable bytes.
    EXPECT_EQ(buildQuery(devicediscovery::kMdnsServiceBaseUnit).toHex().toStdString(), baseUnit.toHex().toStdString());
    const QByteArray upc("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00"
                         "\x0d_reflexia2upc\x04_tcp\x05local\x00"
                         "\x00\x0c\x00\x01",
                         42);
    EXPECT_EQ(buildQuery(devicediscovery::kMdnsServiceBaseUnitUpc).toHex().toStdString(), upc.toHex().toStdString());
}

// Of the flag words tried, only 0x8400, an authoritative response, is accepted. An A record counts
// before or after the SRV record, the last one wins, and a record with time to live 0 is passed
// over. TXT values are trimmed and the later of two equal keys wins, so k=1, k=2 leaves 2.
// VendorId=42xyz reads as 42, but a value without leading digits, or 2147483648, one above the
// 32-bit maximum, rejects the whole datagram. Name pointers may only lead backwards, which also
// rules out endless loops.
TEST(MdnsMessage, ResponseTable)
{
    const QByteArray ptrOwner = labels({"_reflexia2s", "_tcp", "local"}); // written at offset 12
    // The instance name in the data is the label RoomA and a pointer to offset 12, the owner of
    // this same record. Rows that use this record must place it directly after the header, or a
    // pointer to 12 leads elsewhere.
    const QByteArray ptrRecord = record(ptrOwner, 12, 120, labels({"RoomA"}, false) + pointer(12));
    // 12 for the header and 42 for the record give 54. In the "pointer forward" row the PTR record
    // comes second and starts at 42, so 54 falls on its _tcp label: the target is a readable name,
    // and only the direction makes the row invalid.
    const int afterPtr = 12 + ptrRecord.size();
    // In the row with an owner of one pointer, 12 + 24 + 10 = 46 skips the header, the PTR owner
    // and the ten bytes of type, class, time to live and length. It lands on the label RoomA,
    // whose own pointer leads on to 12, so two jumps make up the full name. In the rows with a
    // data length of 50, the overlong A record is ignored when it comes last, but rejects the
    // datagram when another answer should follow.
    const Row rows[] = {
        {"SRV and A", header(0x8400, 2) + kSrv + kA, true, device("RoomA", "10.0.0.5", 4000, 3)},
        {"SRV without A leaves ip to the sender", header(0x8400, 1) + kSrv, true, device("RoomA", "", 4000, 3)},
        {"A before SRV", header(0x8400, 2) + kA + kSrv, true, device("RoomA", "10.0.0.5", 4000, 3)},
        {"the last A counts",
         header(0x8400, 3) + kSrv + kA + record(labels({"x", "local"}), 1, 120, a(10, 0, 0, 9)), true,
         device("RoomA", "10.0.0.9", 4000, 3)},
        {"second service label", header(0x8400, 1) + record(labels({"RoomU", "_reflexia2upc", "_tcp", "local"}), 33, 1, srv(7)),
         true, device("RoomU", "", 7, 4)},
        {"other service label", header(0x8400, 1) + record(labels({"RoomA", "_http", "_tcp", "local"}), 33, 1, srv(7)),
         true, BaseUnitProperties()},
        {"one-label owner", header(0x8400, 1) + record(labels({"RoomA"}), 33, 1, srv(7)), true, BaseUnitProperties()},
        {"flags 0x8000", header(0x8000, 2) + kSrv + kA, false, {}},
        {"RD and RA set (a reply made from the query)", header(0x8580, 2) + kSrv + kA, false, {}},
        {"a query", header(0x0000, 2) + kSrv + kA, false, {}},
        {"PTR only", header(0x8400, 1) + ptrRecord, true, BaseUnitProperties()},
        {"SRV with time to live 0", header(0x8400, 2) + record(roomOwner(), 33, 0, srv(4000)) + kA, true,
         device("", "10.0.0.5", 0, 0)},
        {"no answers", header(0x8400, 0), true, BaseUnitProperties()},
        {"TXT pairs", withTxt({"vendor=Velto", "WiFiSSID=RoomWiFi "}), true,
         device("RoomA", "", 4000, 3, 268435456, 0, "RoomWiFi", R"({"WiFiSSID":"RoomWiFi","vendor":"Velto"})")},
        {"prodname LPE-9", withTxt({"prodname=LPE-9"}), true,
         device("RoomA", "", 4000, 3, 0, 32768, "", R"({"prodname":"LPE-9"})")},
        {"prodname LPE-4", withTxt({"prodname=LPE-4"}), true,
         device("RoomA", "", 4000, 3, 0, 8192, "", R"({"prodname":"LPE-4"})")},
        {"other vendor", withTxt({"vendor=Other"}), true, device("RoomA", "", 4000, 3, 0, 0, "", R"({"vendor":"Other"})")},
        {"VendorId=42xyz", withTxt({"VendorId=42xyz", "ProductId= -7"}), true,
         device("RoomA", "", 4000, 3, 42, -7, "", R"({"ProductId":"-7","VendorId":"42xyz"})")},
        {"VendorId=abc voids the datagram", withTxt({"VendorId=abc"}), false, {}},
        {"ProductId out of range voids the datagram", withTxt({"ProductId=2147483648"}), false, {}},
        {"strings without a key, repeated keys", withTxt({"=x", "novalue", "k=1", "k=2"}), true,
         device("RoomA", "", 4000, 3, 0, 0, "", R"({"k":"2"})")},
        {"TXT string running past its data", header(0x8400, 2) + kSrv + record(roomOwner(), 16, 120, QByteArray("\x05k=v", 4)),
         true, device("RoomA", "", 4000, 3)},
        {"foreign TXT owner",
         header(0x8400, 2) + kSrv + record(labels({"Other", "_other", "_tcp", "local"}), 16, 120, txt({"vendor=Velto"})),
         true, device("RoomA", "", 4000, 3)},
        {"TXT of a service not asked for",
         header(0x8400, 2) + kSrv + record(labels({"U", "_reflexia2upc", "_tcp", "local"}), 16, 120, txt({"vendor=Velto"})),
         true, device("RoomA", "", 4000, 3)},
        {"compressed owner pointing back", header(0x8400, 2) + ptrRecord + record(labels({"RoomA"}, false) + pointer(12), 33, 9, srv(4000)),
         true, device("RoomA", "", 4000, 3)},
        {"owner that is one pointer to an earlier name",
         header(0x8400, 2) + ptrRecord + record(pointer(uint16_t(12 + ptrOwner.size() + 10)), 33, 9, srv(4000)), true,
         device("RoomA", "", 4000, 3)},
        {"pointer past the end", header(0x8400, 1) + record(labels({"RoomA"}, false) + pointer(0x3FFF), 33, 9, srv(1)), false, {}},
        {"pointer forward", header(0x8400, 2) + record(pointer(uint16_t(afterPtr)), 33, 9, srv(1)) + ptrRecord, false, {}},
        {"pointer to itself", header(0x8400, 1) + record(pointer(12), 33, 9, srv(1)), false, {}},
        {"label and pointer back to it", header(0x8400, 1) + record(labels({"ab"}, false) + pointer(12), 33, 9, srv(1)), false, {}},
        {"pointer missing its second byte", header(0x8400, 1) + QByteArray("\xC0", 1), false, {}},
        {"shorter than a header", header(0x8400, 0).left(11), false, {}},
        {"empty", QByteArray(), false, {}},
        {"answer count beyond the answers", header(0x8400, 2) + kSrv, false, {}},
        {"ANCOUNT 65535", header(0x8400, 65535) + kSrv + kA, false, {}},
        {"label past the end", header(0x8400, 1) + QByteArray("\x05" "ab", 3), false, {}},
        {"name without its record header", header(0x8400, 1) + roomOwner() + u16(33), false, {}},
        {"SRV data cut short", header(0x8400, 1) + record(roomOwner(), 33, 9, u16(0)), false, {}},
        {"A data cut short", header(0x8400, 2) + kSrv + record(labels({"h"}), 1, 9, u16(0x0A00)), false, {}},
        {"data length past the end, last record", header(0x8400, 2) + kSrv + record(labels({"h"}), 1, 9, a(1, 2, 3, 4), 50),
         true, device("RoomA", "", 4000, 3)},
        {"data length past the end, more answers", header(0x8400, 3) + kSrv + record(labels({"h"}), 1, 9, a(1, 2, 3, 4), 50) + kA,
         false, {}},
    };
    // Only the first service is asked for. The table still expects an SRV record of _reflexia2upc
    // to be taken, with type 4, whereas a TXT record of that service adds nothing.
    const std::vector<std::string> services{devicediscovery::kMdnsServiceBaseUnit};
    for (const Row& row : rows) {
        // Made anew for each row, so no field can carry over from the datagram before.
        BaseUnitProperties parsed;
        const bool valid = parseResponse(row.datagram, services, parsed);
        // EXPECT rather than ASSERT lets the remaining rows run, and the text names the row that
        // failed.
        EXPECT_EQ(valid, row.valid) << row.what;
        // A wrong verdict is already reported above; comparing the fields as well would only add
        // noise.
        if (valid && row.valid) {
            EXPECT_EQ(parsed.name, row.expected.name) << row.what;
            EXPECT_EQ(parsed.ip, row.expected.ip) << row.what;
            EXPECT_EQ(parsed.commandPort, row.expected.commandPort) << row.what;
            EXPECT_EQ(parsed.protocolType, row.expected.protocolType) << row.what;
            EXPECT_EQ(parsed.vendorId, row.expected.vendorId) << row.what;
            EXPECT_EQ(parsed.productId, row.expected.productId) << row.what;
            EXPECT_EQ(parsed.ssid, row.expected.ssid) << row.what;
            // The TXT pairs come out as compact JSON with sorted keys, so this text does not
            // depend on the order in which they were sent.
            EXPECT_EQ(parsed.extraData, row.expected.extraData) << row.what;
        }
    }
}
