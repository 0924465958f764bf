#pragma once

// What the compositor's client half takes of the receiver's notifications. A room has a handful of
// displays with a handful of sources each; the client lays every display out in the window and
// keeps one record per source, so the counts bound both memory and the time a notification costs.
// Lists past their bound are cut to their first entries; texts are cut with PeerText.h. Each cut is
// logged once per session.

#include <cstddef>

namespace unifiedprotocol {
namespace compositorlimits {

// Displays of one "compositor.receiverNotification": real rooms have up to four.
constexpr std::size_t kDisplays = 32;
// Sources placed on one display: a display shows at most a few at once.
constexpr std::size_t kSourcesPerDisplay = 64;
// Entries of the receiver's small lists (source types, layout options, transitions, encryption
// types, audio formats): each names one of a few known values.
constexpr std::size_t kCapabilityEntries = 32;
// Ids named in one "compositor.sourcesUnsharedNotification": the client shares at most a few.
constexpr std::size_t kUnsharedSources = 256;
// A display name is shown in the window and the moderation view.
constexpr std::size_t kDisplayNameCharacters = 256;
// Display, source and producer ids are the peer's own short tokens; a longer one is cut (and so
// matches nothing of ours).
constexpr std::size_t kIdCharacters = 128;

} // namespace compositorlimits
} // namespace unifiedprotocol
