/*
 * Copies text byte by byte into a new string, replacing what JSON string content or a log line
 * must not hold as it is. There is no failure result, and empty input gives empty output, or just
 * the two quotes from the quoting wrapper.
 */
#include "rest/JsonText.h"

#include <cstdio>

namespace client {

std::string escapeJsonString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        // A plain char may be signed: the UTF-8 byte 0xC3 would then compare as negative and pass
        // for a control character. Unsigned, it stays 195.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string quotedJsonString(const std::string& text) { return "\"" + escapeJsonString(text) + "\""; }

std::string escapeControlCharacters(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Doubling the backslash keeps a typed backslash and n distinct from a real line feed.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", byte);
            out += buffer;
        } else
            out += c;
    }
    return out;
}

} // namespace client
