#pragma once

// Texts and lists that a peer sends are taken in within bounds: whatever arrives, what reaches the
// window, the tray, the log or the local REST API is short, printable and valid UTF-8, and taking it
// costs time in proportion to the bound, not to what was sent. The bounds themselves live in one
// small header per protocol area (BaseLimits.h, CompositorLimits.h, ModerationLimits.h,
// WhiteBoardLimits.h, PointerLimits.h, lumaportalmodule/LumaportalLimits.h).

#include <cstddef>
#include <mutex>
#include <set>
#include <string>

namespace unifiedprotocol {

class Platform;

enum class LineBreaks { Drop, Keep };

struct PeerText {
    std::string text; // valid UTF-8, at most the bound in characters
    bool cut = false;     // characters past the bound were left out
    bool cleaned = false; // invalid UTF-8 replaced, or control or bidi-override characters removed
};

// Reads `raw` as UTF-8: an invalid sequence becomes U+FFFD; C0 and C1 control characters and DEL
// are removed (line feed and tab too, unless `breaks` keeps them), and so are the bidirectional
// embedding, override and isolate characters (U+202A..U+202E, U+2066..U+2069), which would let
// a name reorder the text around it. At most `maxCharacters` characters are kept; reading stops
// there. A text that needs none of this comes back unchanged.
PeerText takePeerText(const std::string& raw, std::size_t maxCharacters, LineBreaks breaks = LineBreaks::Drop);

// A numeric IPv4 ("192.0.2.1") or IPv6 ("2001:db8::1") address, nothing else (no names, no
// ports, no scope, no leading zeros that some readers take for octal).
bool isIpAddressText(const std::string& text);

// The limits a peer has run into in one session: each is logged the first time only, so a peer that
// repeats an oversized message costs one warning, not one per message. Thread-safe.
class PeerCutLog {
public:
    // True the first time `limit` is named.
    bool first(const std::string& limit);
    // Logs "<where> <what>" at warning level the first time `limit` is named.
    void warnOnce(Platform* platform, const std::string& limit, const char* where, const std::string& what);

private:
    std::mutex _mutex;
    std::set<std::string> _seen;
};

// takePeerText with the cut reported once per session under the limit's name.
std::string takePeerText(const std::string& raw, std::size_t maxCharacters, PeerCutLog& cuts, Platform* platform,
                         const char* limit, LineBreaks breaks = LineBreaks::Drop);

} // namespace unifiedprotocol
