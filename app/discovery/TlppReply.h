#pragma once

#include "discovery/BaseUnitProperties.h"

#include <QByteArray>

// The 128-byte reply record of the older UDP discovery ("TLPP" magic; numbers big-endian).
namespace devicediscovery::tlpp {

constexpr int kReplySize = 128;

// The query datagram: the four bytes "MBPS".
QByteArray query();

// Reads a reply into `device` (which should start empty); false when the datagram is not a reply
// (shorter than 128 bytes, other magic). Only the first 128 bytes are read; `ip` is left to the
// caller (the datagram's source address).
bool parseReply(const QByteArray& datagram, BaseUnitProperties& device);

} // namespace devicediscovery::tlpp
