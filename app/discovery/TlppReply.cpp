#include "discovery/TlppReply.h"

#include "discovery/OlderReceiverIds.h"

#include <cstring>

namespace devicediscovery::tlpp {

namespace {

constexpr size_t kPortOffset = 8;
constexpr size_t kSsidOffset = 16;
// Receivers of this family put a five-character prefix in front of their network name.
constexpr size_t kSsidPrefixLength = 5;

} // namespace

QByteArray query()
{
    return QByteArray("MBPS", 4);
}

bool parseReply(const QByteArray& datagram, BaseUnitProperties& device)
{
    if (datagram.size() < kReplySize)
        return false;
    const auto* record = reinterpret_cast<const uint8_t*>(datagram.constData());
    if (std::memcmp(record, "TLPP", 4) != 0)
        return false;
    const char* ssid = reinterpret_cast<const char*>(record + kSsidOffset);
    const size_t ssidLimit = size_t(kReplySize) - kSsidOffset;
    device.name.clear();
    device.ssid.assign(ssid, strnlen(ssid, ssidLimit));
    device.commandPort = (record[kPortOffset] << 8) | record[kPortOffset + 1];
    device.protocolType = 2;
    const OlderReceiverIds ids = olderReceiverIdsFromModel(record);
    device.vendorId = ids.vendorId;
    device.productId = ids.productId;
    device.extraData.clear();
    if (ids.vendorId == 0x20000040 && (ids.productId == 0x300 || ids.productId == 0x400)) {
        // A name too short to hold the prefix carries no name at all.
        device.ssid = device.ssid.size() < kSsidPrefixLength ? std::string() : device.ssid.substr(kSsidPrefixLength);
    }
    return true;
}

} // namespace devicediscovery::tlpp
