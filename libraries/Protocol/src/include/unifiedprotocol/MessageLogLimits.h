#pragma once

// What the engine's message log takes of a message (MessageRedaction.h). A peer's message may be up
// to 2 MB (DefaultPacketChannel::MAX_PAYLOAD); logging one whole would cost a second parse and a
// line of that size for every such message, whatever the log level.

#include <cstddef>

namespace unifiedprotocol {
namespace messageloglimits {

// A message longer than this is not parsed again to be redacted: the log names its size only.
constexpr std::size_t kRedactedMessageBytes = 64 * 1024;
// The redacted text of a message is cut to this many bytes (it is ASCII: the writer escapes the rest).
constexpr std::size_t kLoggedMessageBytes = 4096;
// The text of a peer's error object ("message") is cut to this many characters when it is read, so
// that whoever logs or shows it later logs at most the message bound: a character takes at most
// four bytes of UTF-8. A peer may send up to a whole message of it.
constexpr std::size_t kPeerErrorTextCharacters = kLoggedMessageBytes / 4;

} // namespace messageloglimits
} // namespace unifiedprotocol
