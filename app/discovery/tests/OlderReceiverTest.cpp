/*
 * Checks with tables how the vendor and product bytes of a reply become identifiers, how the model
 * name can stand in for them, and how a whole datagram is parsed. The first test passes plain
 * numbers to the mapping, while the other two build their records with reply(). A failing row
 * prints its own numbers, model or label.
 */
#include "discovery/OlderReceiverIds.h"
#include "discovery/TlppReply.h"

#include <gtest/gtest.h>

#include <cstring>

using devicediscovery::OlderReceiverIds;
using devicediscovery::mapOlderReceiverIds;
using devicediscovery::olderReceiverIdsFromModel;

namespace {

// The text is copied without its zero byte, because the buffer is already zero-filled. `size` must
// be at least 120 to hold the two identifier bytes, and `magic` needs four characters.
QByteArray reply(const char* ssid, uint8_t vendor, uint8_t product, const char* model = "", int size = 128,
                 const char* magic = "TLPP")
{
    QByteArray r(size, '\0');
    std::memcpy(r.data(), magic, 4);
    r[4] = char(192); // the address inside the record is never used
    // High byte first, 0x1A0A is 6666, the command port ReplyTable expects.
    r[8] = 0x1A;
    r[9] = 0x0A;
    std::memcpy(r.data() + 16, ssid, std::strlen(ssid));
    std::memcpy(r.data() + 98, model, std::strlen(model));
    r[118] = char(product);
    r[119] = char(vendor);
    return r;
}

} // namespace

TEST(OlderReceiver, IdentifierMapping)
{
    // Covers products translated for their vendor (1/3 gives 0x10001), kept under a mapped vendor
    // (1/99 gives 99) or moved up by eight bits (3/4 gives 0x400), and vendors without a mapping,
    // where both numbers come back unchanged (24/5).
    const struct {
        uint8_t vendor, product;
        OlderReceiverIds ids;
    } rows[] = {
        {1, 3, {0x20000000, 0x10001}}, {1, 12, {0x20000000, 0x16000}}, {1, 99, {0x20000000, 99}},
        {2, 5, {0x20000040, 0x200}},   {3, 2, {0x20000040, 0x200}},     {3, 4, {0x20000040, 0x400}},
        {8, 3, {0x20000090, 0x77000}}, {9, 9, {0x200000A0, 0x101}},     {10, 7, {0x20000070, 0x40}},
        {11, 0, {0x20000070, 0x40}},   {12, 200, {0x200000B0, 0x3000}}, {13, 1, {0x10000000, 0x20}},
        {19, 1, {0x20000110, 0x30}},   {20, 2, {0x20000200, 0x80}},     {23, 1, {0x20001000, 0x10}},
        {23, 2, {0x20001000, 2}},      {0, 5, {0, 5}},                  {24, 5, {24, 5}},
        {44, 2, {44, 2}},              {255, 255, {255, 255}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(mapOlderReceiverIds(row.vendor, row.product), row.ids) << int(row.vendor) << "/" << int(row.product);
}

TEST(OlderReceiver, ModelNameFallback)
{
    // Names match by prefix and by case: "Beam15x" counts as "Beam15", but "KVSM" is unknown. The
    // "kvsm" row has the bytes 0xFF and 0x80, which are -1 and -128 when signed and so not above
    // 1; the name still decides.
    const struct {
        const char* model;
        uint8_t vendor, product;
        OlderReceiverIds ids;
    } rows[] = {
        {"Beam15s", 0, 0, {0x20000000, 0x15001}}, // before "Beam15", which is its prefix
        {"Beam15", 0, 0, {0x20000000, 0x15000}},   {"Beam15x", 1, 1, {0x20000000, 0x15000}},
        {"Beam10s", 0, 0, {0x20000000, 0x10001}},  {"Beam10", 0, 0, {0x20000000, 0x10000}},
        {"Kvsc-2", 0, 0, {0x10000000, 0x20}},      {"kvsm", 0xFF, 0x80, {0x10000000, 0x10}},
        {"KVSM", 0, 0, {0, 0}},                    {"", 1, 0, {1, 0}},
        {"Beam15s", 3, 0, {0x20000040, 0}},        // a byte above 1 wins over the name
    };
    for (const auto& row : rows) {
        const QByteArray r = reply("", row.vendor, row.product, row.model);
        EXPECT_EQ(olderReceiverIdsFromModel(reinterpret_cast<const uint8_t*>(r.constData())), row.ids) << row.model;
    }
}

TEST(OlderReceiver, ReplyTable)
{
    // A name filling the record up to its end: the identifier bytes are then part of it too.
    QByteArray full = reply("", 0, 0);
    // Bytes 16 to 127 become 'n', so vendor and product both read as 110. That vendor has no
    // mapping, and the row expects both numbers unchanged.
    full.replace(16, 112, QByteArray(112, 'n'));
    // For vendor 3 the five characters "12345" are removed with products 3 and 4 but kept with 2.
    // A name shorter than that, such as "abc", ends up empty.
    const struct {
        const char* what;
        QByteArray datagram;
        bool isReply;
        std::string ssid;
        int32_t vendorId, productId;
    } rows[] = {
        {"plain reply", reply("RoomWiFi", 0, 0), true, "RoomWiFi", 0, 0},
        {"127 bytes", reply("RoomWiFi", 0, 0, "", 127), false, "", 0, 0},
        {"other magic", reply("RoomWiFi", 0, 0, "", 128, "TLPQ"), false, "", 0, 0},
        {"200 bytes", reply("RoomWiFi", 0, 0, "", 200), true, "RoomWiFi", 0, 0},
        {"prefix removed (product 3)", reply("12345Room", 3, 3), true, "Room", 0x20000040, 0x300},
        {"prefix removed (product 4)", reply("12345Room", 3, 4), true, "Room", 0x20000040, 0x400},
        {"prefix kept (product 2)", reply("12345Room", 3, 2), true, "12345Room", 0x20000040, 0x200},
        {"name shorter than the prefix", reply("abc", 3, 3), true, "", 0x20000040, 0x300},
        {"name without a zero byte stops at the record's end", full, true, std::string(112, 'n'), 'n', 'n'},
    };
    for (const auto& row : rows) {
        BaseUnitProperties d;
        const bool isReply = devicediscovery::tlpp::parseReply(row.datagram, d);
        EXPECT_EQ(isReply, row.isReply) << row.what;
        // The fields are compared only for a reply that was both expected and accepted; a wrong
        // verdict has been reported above.
        if (!isReply || !row.isReply)
            continue;
        EXPECT_EQ(d.ssid, row.ssid) << row.what;
        EXPECT_EQ(d.commandPort, 6666) << row.what;
        EXPECT_EQ(d.protocolType, 2) << row.what;
        EXPECT_EQ(d.vendorId, row.vendorId) << row.what;
        EXPECT_EQ(d.productId, row.productId) << row.what;
        EXPECT_TRUE(d.name.empty() && d.ip.empty() && d.extraData.empty()) << row.what;
    }
}
