#pragma once

#include <string>

namespace calendar_service::mapi {

struct SPropValue;

// The text of a single property value: PT_LONG as a signed decimal number, PT_UNICODE up to its
// terminator, PT_STRING8 one character U+0000..U+00FF per byte. No value, a null text or any other
// type gives the empty text. The text is returned as stored: not trimmed, cleaned or shortened.
std::u16string PropValueToText(const SPropValue* value);

// A copy of the same length where characters 0x80..0x9F and controls below 0x20 became "." (TAB, LF
// and CR stay when keepLineBreaks is set). A NUL in the last place stays NUL; one elsewhere becomes ".".
std::string ReplaceUnprintableChars(const std::string& text, bool keepLineBreaks);
std::u16string ReplaceUnprintableChars(const std::u16string& text, bool keepLineBreaks);

} // namespace calendar_service::mapi
