#pragma once

// What the moderation module's client half takes of the Base Unit's notifications. The moderation
// view lists every source and display it is told of, with its name; the counts bound its memory
// and drawing time. Lists past their bound are cut to their first entries; texts are cut with
// PeerText.h. Each cut is logged once per session.

#include <cstddef>

namespace unifiedprotocol {
namespace moderationlimits {

// Displays of one "moderation.displayNotification" (real rooms have up to four) and the sources
// placed on one of them.
constexpr std::size_t kDisplays = 32;
constexpr std::size_t kSourcesPerDisplay = 64;
// Entries of one "moderation.sourcesNotification": one per participant's source; a room seats far
// fewer.
constexpr std::size_t kSources = 512;
// Source and display names are shown in the moderation view.
constexpr std::size_t kNameCharacters = 256;
// Moderation, source and display ids are the Base Unit's short tokens.
constexpr std::size_t kIdCharacters = 128;

} // namespace moderationlimits
} // namespace unifiedprotocol
