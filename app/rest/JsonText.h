#pragma once

#include <string>

namespace client {

// text as JSON string content: '"', '\\' and control characters escaped, every other byte
// (UTF-8 included) unchanged.
std::string escapeJsonString(const std::string& text);
// The same between double quotes.
std::string quotedJsonString(const std::string& text);
// Control characters (CR, LF, tab, ...) as \r, \n, \t or \xNN, and a backslash as "\\": for text
// from outside that goes into a log line.
std::string escapeControlCharacters(const std::string& text);

} // namespace client
