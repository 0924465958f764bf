#pragma once

#include <string>

namespace ultrasound {

// Decodes the payload of one heard signal: kind 1 (serial number and passcode) or 3 (serial number
// only), the serial number as an unsigned 32-bit big-endian number, the passcode as an unsigned
// 16-bit one ("0"-padded to four digits; the two bytes ",," mean none). Both texts are cleared first;
// false for an unknown kind or a payload too short for its kind. Trailing bytes are ignored.
bool decodePayload(const std::string& payload, std::string& baseunitSN, std::string& passcode);

} // namespace ultrasound
