#include "unifiedprotocol/PeerText.h"

#include "unifiedprotocol/Platform.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdint>

namespace unifiedprotocol {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i]; answers its length in bytes (at least 1) and sets
// `valid` false for a sequence that is malformed, overlong, a surrogate or past U+10FFFF.
std::size_t decode(const std::string& text, std::size_t i, char32_t& c, bool& valid)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    valid = true;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    std::size_t length = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        c = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        c = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        c = b0 & 0x07;
        minimum = 0x10000;
    } else {
        valid = false;
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80) {
            valid = false;
            return k; // the next byte starts over
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        valid = false;
    return length;
}

bool dropped(char32_t c, LineBreaks breaks)
{
    if ((c == '\n' || c == '\t') && breaks == LineBreaks::Keep)
        return false;
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F))
        return true;
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void append(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

PeerText takePeerText(const std::string& raw, std::size_t maxCharacters, LineBreaks breaks)
{
    PeerText result;
    std::size_t characters = 0;
    std::size_t i = 0;
    // At most 4 bytes a character are kept: reserving more would let the peer choose the size.
    result.text.reserve(std::min(raw.size(), maxCharacters * 4));
    while (i < raw.size()) {
        char32_t c = 0;
        bool valid = true;
        const std::size_t length = decode(raw, i, c, valid);
        if (!valid) {
            c = kReplacement;
            result.cleaned = true;
        } else if (dropped(c, breaks)) {
            result.cleaned = true;
            i += length;
            continue;
        }
        if (characters == maxCharacters) {
            result.cut = true;
            break;
        }
        if (valid)
            result.text.append(raw, i, length);
        else
            append(result.text, c);
        ++characters;
        i += length;
    }
    return result;
}

bool isIpAddressText(const std::string& text)
{
    if (text.empty() || text.size() > 45 || text.find('\0') != std::string::npos)
        return false;
    unsigned char buffer[16];
    if (text.find(':') != std::string::npos)
        return inet_pton(AF_INET6, text.c_str(), buffer) == 1;
    // inet_pton takes only the four-part dotted decimal form; refuse leading zeros on top.
    if (inet_pton(AF_INET, text.c_str(), buffer) != 1)
        return false;
    for (std::size_t k = 0; k + 1 < text.size(); ++k) {
        const bool partStart = k == 0 || text[k - 1] == '.';
        if (partStart && text[k] == '0' && text[k + 1] != '.')
            return false;
    }
    return true;
}

bool PeerCutLog::first(const std::string& limit)
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _seen.insert(limit).second;
}

void PeerCutLog::warnOnce(Platform* platform, const std::string& limit, const char* where, const std::string& what)
{
    if (first(limit) && platform)
        platform->log(LOG_WARNING, "%s %s (reported once per session)", where, what.c_str());
}

std::string takePeerText(const std::string& raw, std::size_t maxCharacters, PeerCutLog& cuts, Platform* platform,
                         const char* limit, LineBreaks breaks)
{
    PeerText taken = takePeerText(raw, maxCharacters, breaks);
    if (taken.cut)
        cuts.warnOnce(platform, std::string(limit) + "/cut", "[PeerText]",
                      std::string(limit) + ": a text of " + std::to_string(raw.size()) + " bytes cut to " +
                          std::to_string(maxCharacters) + " characters");
    if (taken.cleaned)
        cuts.warnOnce(platform, std::string(limit) + "/cleaned", "[PeerText]",
                      std::string(limit) + ": invalid UTF-8, control or bidi-override characters removed");
    return std::move(taken.text);
}

} // namespace unifiedprotocol
