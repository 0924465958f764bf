#pragma once

#include <cstdint>
#include <string>

// One device that a discovery back end found. A plain value: copied on every hand-over (into a
// back end's table, the engine's queue, a listener call, the result of `devices`). Texts are 8-bit
// byte strings.
struct BaseUnitProperties {
    std::string name;      // the announced name
    std::string ssid;      // the Wi-Fi network the device offers itself; empty when none
    std::string ip;        // IPv4 address, dotted decimal
    int32_t commandPort = 0;
    int32_t protocolType = 0; // a paapi::DeviceType code; 0: nothing recognised, never delivered
    int32_t productId = 0;
    int32_t vendorId = 0;
    std::string extraData; // what a back end attaches (compact JSON for mDNS and SSDP); may be empty

    bool operator==(const BaseUnitProperties& other) const
    {
        return name == other.name && ssid == other.ssid && ip == other.ip && commandPort == other.commandPort
            && protocolType == other.protocolType && productId == other.productId && vendorId == other.vendorId
            && extraData == other.extraData;
    }
    bool operator!=(const BaseUnitProperties& other) const { return !(*this == other); }
};
