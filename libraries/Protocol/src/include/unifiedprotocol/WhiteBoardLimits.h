#pragma once

// What the client takes of the Base Unit's whiteboard file offers and of the resources that carry
// them. A room offers a file or two (its annotated whiteboard) when a session ends; each offer is
// taken automatically, held in memory until complete and then written to the user's disk, so the
// counts bound memory and the ids bound what is echoed back and used as keys. Ids past their bound
// are refused (cutting one would make it name nothing); texts are cut with PeerText.h. Each limit
// is logged once per session.

#include <cstddef>

namespace unifiedprotocol {
namespace whiteboardlimits {

// File and resource ids are the Base Unit's own short tokens; the client sends a file id back in
// "whiteboard.startSendingFile" and keys its records by both. An offer, reply or resource with a
// longer (or empty) id is refused.
constexpr std::size_t kIdCharacters = 128;
// A file's title and description and a removal reason are only logged: a line each.
constexpr std::size_t kTitleCharacters = 256;
constexpr std::size_t kDescriptionCharacters = 1024;
constexpr std::size_t kReasonCharacters = 256;
// Offers taken and not yet complete at one time: each may fill up to the resource size the client
// declares (99,999,999 bytes) before it is written out. Further offers are refused until one
// completes or is rejected; completed ones are let go once written.
constexpr std::size_t kFilesInTransfer = 8;
// Resources arriving at one time on the resource module's receiver half (a file each): further
// first segments are answered with an error.
constexpr std::size_t kResourcesInTransfer = 8;
// A file's or resource's segments come back to back, each acknowledged within a round trip; 30 s
// without one is far past any live transfer (a 99 MB file at the slowest rate the client accepts
// still moves every second). Such a transfer is given up, so that a Base Unit whose bytes stop
// cannot hold a slot (and its memory) until the session ends.
constexpr int kStalledTransferMs = 30000;
// Resource ids received completely that the receiver remembers (for a removal that names one):
// a session brings a file or two, so only the most recent 1,024 are kept and older ones are
// forgotten, which a peer sending resource after resource could otherwise grow without end. A
// forgotten id counts as unknown: sent again, it starts a new transfer (as a remembered one does);
// a removal naming it is refused as for any unknown id.
constexpr std::size_t kCompletedResourcesKept = 1024;
// A resource's description and MIME type: a short line each.
constexpr std::size_t kResourceTextCharacters = 256;

} // namespace whiteboardlimits
} // namespace unifiedprotocol
