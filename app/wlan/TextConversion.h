#pragma once

// UTF-8 <-> UTF-16 for texts that cross the Wi-Fi service. SSIDs are raw bytes and need not be
// UTF-8: the strict direction reports that instead of guessing.
#include <string>

namespace wlan {

// False (out untouched) when the bytes are not well-formed UTF-8: overlong forms, surrogates,
// code points past U+10FFFF and cut sequences are refused.
bool utf8ToUtf16(const std::string& in, std::u16string& out);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(const std::u16string& in);

} // namespace wlan
