#pragma once

// The access points NetworkManager sees on one Wi-Fi device, and the available-network list made
// from them: one entry per SSID and security, with the best signal among its radios, in the order
// first seen.
#include "nm/NmBus.h"
#include "wlanservice/wlanservice.h"

#include <vector>

namespace wlanservice::nm {

struct NmAccessPoint {
    QString path;
    QByteArray ssid;
    MacAddress bssid{};
    bool hasBssid = false;
    std::uint32_t strength = 0; // 0..100
    std::uint32_t frequencyMHz = 0;
    std::int32_t lastSeen = -1; // CLOCK_BOOTTIME seconds; -1: never
    bool secured = false;
};

bool parseMacAddress(const QString& text, MacAddress& mac);

NmAccessPoint readAccessPoint(NmBus& bus, const QString& path, BusError* error = nullptr);
bool readAccessPoints(NmBus& bus, const QString& devicePath, std::vector<NmAccessPoint>& points, BusError* error);
std::vector<AvailableNetwork> availableNetworks(const std::vector<NmAccessPoint>& points);

} // namespace wlanservice::nm
