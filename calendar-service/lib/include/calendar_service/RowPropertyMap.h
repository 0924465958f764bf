#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace calendar_service {

// The texts of one calendar item by 32-bit MAPI property tag. operator[] gives the empty text for a
// tag that is absent (and inserts it), which is how the item's readers treat a missing property.
using RowPropertyMap = std::unordered_map<std::uint32_t, std::u16string>;

// The message body as Unicode text.
constexpr std::uint32_t PR_BODY_W = 0x1000001F;

} // namespace calendar_service
