#pragma once

#include "wlan/IWlanManager.h"

#include <string>

// A scanned network as the Wi-Fi layer reports it.
inline wlan::Network network(const std::string& bssid, int rssi, std::uint32_t timestamp,
                             const std::string& ssid = "Office", int linkQuality = 80)
{
    wlan::Network n;
    n.bssid = bssid;
    n.ssid = ssid;
    n.rssi = rssi;
    n.linkQuality = linkQuality;
    n.timestamp = timestamp;
    return n;
}
