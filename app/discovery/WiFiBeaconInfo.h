#pragma once

#include <string>

// What a Base Unit says about itself in the vendor element of its Wi-Fi beacons. A plain value;
// every text is an 8-bit string as it came from the element.
struct WiFiBeaconInfo {
    bool valid = false; // a Base Unit element with a non-empty payload was read
    int version = 0;    // payload kind: 0 JSON, 1 type-length-value version 1
    std::string serialNumber;
    std::string product;
    std::string meetingRoom;
    std::string wirelessIP;   // on the Base Unit's own Wi-Fi
    std::string wirelessPort; // "RX2" service of that connection (JSON only)
    std::string wiredIP;
    std::string wiredPort;    // "RX2" service of the wired connection (JSON only)
    std::string clientModeIP; // as a client of another Wi-Fi (TLV only)
    std::string rawJson;      // the whole JSON payload as received (JSON only)
};
