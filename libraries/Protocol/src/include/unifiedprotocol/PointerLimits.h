#pragma once

// What the pointer and remote-control client halves take of the Base Unit's messages. The client
// echoes its pointer's id in every pointer notification (one per mouse move), so that id is short;
// touch lists from the room display are turned into input events on this machine, so their length
// bounds the work one notification causes. Each limit is logged once per session.

#include <cstddef>

namespace unifiedprotocol {
namespace pointerlimits {

// A pointer id named in a "pointer.startPointer" reply: a longer (or empty) one is refused as an
// invalid reply, and no pointer is kept.
constexpr std::size_t kPointerIdCharacters = 128;
// The ids and reason of a "pointer.pointerRemovedNotification" are cut to these.
constexpr std::size_t kIdCharacters = 128;
constexpr std::size_t kReasonCharacters = 256;
// Touch points of one "remotecontrol.touchNotification": touch screens report ten fingers, a few
// more at most; the first 32 are taken.
constexpr std::size_t kTouchPoints = 32;

} // namespace pointerlimits
} // namespace unifiedprotocol
