#pragma once

#include "discovery/BaseUnitProperties.h"

#include <QByteArray>

#include <string>
#include <vector>

// The two mDNS messages the discovery speaks: the PTR question it sends and the responses it reads.
namespace devicediscovery::mdns {

// One standard query (id 0, flags 0) with one PTR question of class IN, unicast-response bit clear.
// 40 bytes for "_reflexia2s._tcp.local", 42 for "_reflexia2upc._tcp.local".
QByteArray buildQuery(const std::string& serviceType);

// Reads one response into `device` (which should start empty). Only the answer section is read;
// the flags must be exactly 0x8400. False when the datagram is invalid: then nothing of it may be
// used. Never reads beyond the datagram. `services` are the active service types: a TXT record is
// used only when its owner name contains one of them.
bool parseResponse(const QByteArray& datagram, const std::vector<std::string>& services, BaseUnitProperties& device);

} // namespace devicediscovery::mdns
