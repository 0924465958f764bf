#pragma once

#include <array>
#include <cstdint>

// Process-wide values of the discovery code.
namespace devicediscovery {

extern const char* const kMdnsGroup;             // "224.0.0.251"
constexpr uint16_t kMdnsPort = 5353;
extern const char* const kMdnsServiceBaseUnit;    // "_reflexia2s._tcp.local" (type 3)
extern const char* const kMdnsServiceBaseUnitUpc; // "_reflexia2upc._tcp.local" (type 4)

extern const char* const kSsdpGroup;          // "239.255.255.250"
constexpr uint16_t kSsdpPort = 1900;
extern const char* const kSsdpTargetBaseUnit; // "urn:velto-com:baseunit" (type 3)
// The text that marks an answer as a Base Unit's (same text as the search target).
extern const char* const kSsdpBaseUnitAnswerTarget;
// The older family's search target (type 2) unless a system-scope setting names another one.
extern const char* const kSsdpTargetOlderDefault; // "urn:reflexia-com:device"

// Ports of the older UDP discovery, in the order they are bound.
constexpr std::array<uint16_t, 3> kOlderDiscoveryPorts{1047, 1048, 1049};

// Vendor code of the maker (mDNS "vendor=Velto", older vendor byte 13).
constexpr int32_t kMakerVendorId = 0x10000000;

} // namespace devicediscovery
