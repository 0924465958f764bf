#pragma once

#include <string>

namespace calendar_service {

// UTF-16 to UTF-8; an empty text stays empty, an unpaired surrogate becomes U+FFFD.
std::string toUtf8(const std::u16string& text);
// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string fromUtf8(const std::string& text);

} // namespace calendar_service
