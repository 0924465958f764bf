#pragma once

// What the room dock's client half takes of the Base Unit's peripheral reports. The names of the
// room's camera, speaker and microphone are shown in the peripheral panel (cut to 18 characters
// there) and given out over the local REST API; a longer one is cut with PeerText.h, logged once
// per session.

#include <cstddef>

namespace unifiedprotocol {
namespace roomdocklimits {

constexpr std::size_t kPeripheralNameCharacters = 256;

} // namespace roomdocklimits
} // namespace unifiedprotocol
