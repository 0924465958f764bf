#pragma once

// What the client takes of "lumaportal.baseUnitNotification". A Base Unit names itself in a few
// short texts; anything longer is a fault or an attack, and every one of these texts reaches the
// window, the tray tooltip, the log and the local REST API. Texts are cut (with invalid UTF-8,
// control and bidi-override characters removed, unifiedprotocol/PeerText.h); each cut is logged once
// per session.

#include <cstddef>

namespace lumaportallimits {

// The room name: the window's title line and the tray tooltip show about 60 characters; 256 leaves
// room for any real room name in any script.
constexpr std::size_t kRoomNameCharacters = 256;
// Version texts ("03.05.11.0022" and the like) and the serial number: 64 is several times the
// longest seen.
constexpr std::size_t kVersionCharacters = 64;
constexpr std::size_t kSerialNumberCharacters = 64;
// An address is a numeric IPv4 or IPv6 address (at most 45 characters) or absent; anything else is
// refused (taken as absent) with one warning: the client connects to these addresses later on.
constexpr std::size_t kAddressCharacters = 45;

} // namespace lumaportallimits
