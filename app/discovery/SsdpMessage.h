#pragma once

#include "discovery/BaseUnitProperties.h"

#include <QByteArray>

#include <string>
#include <vector>

// The SSDP messages the discovery speaks: the M-SEARCH it sends, the answers and announcements it
// reads.
namespace devicediscovery::ssdp {

// The M-SEARCH request for one search target (186 bytes for "urn:velto-com:baseunit").
QByteArray buildSearch(const std::string& searchTarget);

// Reads an answer ("HTTP/1.1 200 OK") or announcement ("NOTIFY * HTTP/1.1") into `device` (which
// should start empty). False when rejected: wrong first line, none of `searchTargets` in it, no
// CR LF line, "NTS: ssdp:byebye", or no device type after parsing. Never throws: numbers that do not
// read are logged as warnings and leave their field unchanged.
bool parseMessage(const std::string& text, const std::vector<std::string>& searchTargets, BaseUnitProperties& device);

} // namespace devicediscovery::ssdp
