/*
 * Defines the discovery texts once for the whole program; the header's extern declarations give
 * these const pointers external linkage, without which they would be local to this file.
 */
#include "discovery/DiscoveryConstants.h"

namespace devicediscovery {

const char* const kMdnsGroup = "224.0.0.251";
const char* const kMdnsServiceBaseUnit = "_reflexia2s._tcp.local";
const char* const kMdnsServiceBaseUnitUpc = "_reflexia2upc._tcp.local";
const char* const kSsdpGroup = "239.255.255.250";
const char* const kSsdpTargetBaseUnit = "urn:velto-com:baseunit";
const char* const kSsdpBaseUnitAnswerTarget = "urn:velto-com:baseunit";
const char* const kSsdpTargetOlderDefault = "urn:reflexia-com:device";

} // namespace devicediscovery
