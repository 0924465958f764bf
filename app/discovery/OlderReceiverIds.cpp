/*
 * Translates identifier bytes into vendor and product codes. The vendor byte selects a vendor code
 * and, for most vendors, a small table for the product byte. For a whole reply record, the bytes
 * are used when they are telling enough, otherwise the start of the model name is compared.
 * Whatever matches nothing is passed on as the raw bytes.
 */
#include "discovery/OlderReceiverIds.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace devicediscovery {

namespace {

using ProductTable = std::initializer_list<std::pair<uint8_t, int32_t>>;

// A product missing from the table keeps its byte value: vendor 2 with product 5 gives 0x200, but
// with product 7 it gives 7, still under vendor code 0x20000040.
int32_t productFrom(ProductTable table, uint8_t productByte)
{
    for (const auto& row : table) {
        if (row.first == productByte)
            return row.second;
    }
    return productByte;
}

constexpr size_t kRecordSize = 128;
constexpr size_t kModelOffset = 98;
constexpr size_t kProductOffset = 118;
constexpr size_t kVendorOffset = 119;

} // namespace

OlderReceiverIds mapOlderReceiverIds(uint8_t vendorByte, uint8_t productByte)
{
    // The raw bytes are the result for a vendor byte without a case: (0, 1) stays vendor 0,
    // product 1.
    OlderReceiverIds ids{vendorByte, productByte};
    auto set = [&](int32_t vendorId, ProductTable table) {
        ids.vendorId = vendorId;
        ids.productId = productFrom(table, productByte);
    };
    // For vendors with one code whatever the product byte says: vendor 10 with any product gives
    // 0x20000070 and 0x40.
    auto setAny = [&](int32_t vendorId, int32_t productId) {
        ids.vendorId = vendorId;
        ids.productId = productId;
    };
    switch (vendorByte) {
    case 1:
        set(0x20000000, {{2, 0x10}, {3, 0x10001}, {4, 0x20}, {5, 0x15001}, {6, 0x20000}, {7, 0x20001}, {8, 0x100},
                         {9, 0x200}, {10, 0x300}, {11, 0x400}, {12, 0x16000}});
        break;
    case 2: set(0x20000040, {{5, 0x200}}); break;
    case 3: set(0x20000040, {{2, 0x200}, {3, 0x300}, {4, 0x400}}); break;
    case 4: set(0x20000050, {{1, 0x9120}, {2, 0x9610}}); break;
    case 5: set(0x20000010, {{1, 0x10}, {2, 0x110}}); break;
    case 6: set(0x20000080, {{6, 0x10}}); break;
    case 7: set(0x20000020, {{7, 0x10}}); break;
    case 8:
        set(0x20000090, {{1, 0x42200}, {2, 0x43200}, {3, 0x77000}, {4, 0x9000}, {5, 0x3200}, {6, 0x5200}});
        break;
    case 9: set(0x200000A0, {{1, 0x10000}, {2, 0x15000}, {8, 0x100}, {9, 0x101}}); break;
    case 10:
    case 11: setAny(0x20000070, 0x40); break;
    case 12: setAny(0x200000B0, 0x3000); break;
    case 13: set(0x10000000, {{1, 0x20}, {2, 0x10}}); break;
    case 14: setAny(0x200000D0, 0x9240); break;
    case 15: setAny(0x200000E0, 0x10); break;
    case 16: setAny(0x200000F0, 0x10); break;
    case 17: setAny(0x20000030, 0x10); break;
    case 18: setAny(0x20000100, 0x10); break;
    case 19: setAny(0x20000110, 0x30); break;
    case 20: set(0x20000200, {{1, 0x20}, {2, 0x80}}); break;
    case 21: set(0x20000400, {{1, 0x10}}); break;
    case 22: set(0x20000800, {{1, 0x10}}); break;
    case 23: set(0x20001000, {{1, 0x10}}); break;
    default: break;
    }
    return ids;
}

// No length is passed, so the caller must make sure that 128 bytes can be read.
OlderReceiverIds olderReceiverIdsFromModel(const uint8_t* record)
{
    const uint8_t vendorByte = record[kVendorOffset];
    const uint8_t productByte = record[kProductOffset];
    // Bytes from 0x80 up count as negative: 0xFF with 0 goes on to the model name, and so does 1
    // with 1.
    if (int8_t(vendorByte) > 1 || int8_t(productByte) > 1)
        return mapOlderReceiverIds(vendorByte, productByte);
    // The names are compared as prefixes, so the longer one must come first: with "Beam15" ahead,
    // a "Beam15s" would get 0x15000 instead of 0x15001.
    static const struct {
        const char* model;
        int32_t vendorId;
        int32_t productId;
    } kModels[] = {
        {"Beam15s", 0x20000000, 0x15001}, {"Beam15", 0x20000000, 0x15000}, {"Beam10s", 0x20000000, 0x10001},
        {"Beam10", 0x20000000, 0x10000},  {"Kvsc", 0x10000000, 0x20},       {"kvsm", 0x10000000, 0x10},
    };
    const char* model = reinterpret_cast<const char*>(record + kModelOffset);
    // 128 - 98 leaves 30 bytes, which bounds the comparison without needing a terminating zero in
    // the record.
    const size_t available = kRecordSize - kModelOffset;
    for (const auto& row : kModels) {
        const size_t length = std::strlen(row.model);
        if (length <= available && std::memcmp(model, row.model, length) == 0)
            return OlderReceiverIds{row.vendorId, row.productId};
    }
    return OlderReceiverIds{vendorByte, productByte};
}

} // namespace devicediscovery
