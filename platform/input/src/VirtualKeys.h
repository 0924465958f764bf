#pragma once

#include <cstdint>

// Windows virtual keys and characters as X key symbols, shared by the back ends that inject by key
// symbol (XTest through the X keyboard map, the remote-desktop portal directly).
namespace platform::input {

// The key symbol of a virtual key (`extended`: the right-hand or keypad variant); 0 when there is none.
unsigned long keysymOf(uint16_t vk, bool extended);
// The key symbol of a UTF-16 character (Latin-1 directly, others in the Unicode range).
unsigned long keysymOfCharacter(char16_t c);

} // namespace platform::input
