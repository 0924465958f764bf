#pragma once

#include <cstdint>

// The vendor and product codes of receivers of the older family, from the identifier bytes they
// announce (SSDP VID/PID of type 2, the older UDP discovery's reply record).
namespace devicediscovery {

struct OlderReceiverIds {
    int32_t vendorId = 0;
    int32_t productId = 0;
    bool operator==(const OlderReceiverIds& o) const { return vendorId == o.vendorId && productId == o.productId; }
};

OlderReceiverIds mapOlderReceiverIds(uint8_t vendorByte, uint8_t productByte);

// From a 128-byte reply record: the vendor byte (offset 119) and product byte (offset 118) mapped
// when either, read as a signed byte, is above 1; otherwise the model name at offset 98 decides.
OlderReceiverIds olderReceiverIdsFromModel(const uint8_t* record);

} // namespace devicediscovery
