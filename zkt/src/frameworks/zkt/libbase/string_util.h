#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Text functions over byte strings (no character-set conversion).
namespace zkt::frameworks::base {

// Equal lengths, and at every position equal bytes or two bytes above 64 (as signed 8-bit
// values) that differ by exactly 32. So "[" equals "{", but 64 ('@') differs from 96 ('`').
bool equalsIgnoreCase(const std::string& a, const std::string& b);
bool equalsIgnoreCase(char a, char b);

// The C library's case mapping of the current locale, byte by byte up to the first zero byte.
void toLower(std::string& text);
void toUpper(std::string& text);
std::string trim(const std::string& text);

// The texts between separators; "a,,b" gives a, "", b; a trailing separator gives no empty last part.
std::vector<std::string> split(const std::string& text, char separator, bool skipEmpty = false);
// Each part followed by the separator unless it is the last; with skipEmpty an empty part is
// skipped with its separator (so a skipped last part leaves a separator at the end).
std::string join(const std::vector<std::string>& parts, char separator, bool skipEmpty = false);

bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
// Left to right; inserted text is never searched again. Nothing when from is empty.
void replaceAll(std::string& text, const std::string& from, const std::string& to);
bool removePrefix(std::string& text, const std::string& prefix);
// Removes the first prefix (in list order) that starts the text.
bool removeAnyPrefix(std::string& text, const std::vector<std::string>& prefixes);
// Cuts a longer text to exactly maxLength bytes with the ellipsis: mode 1 keeps head and tail
// around it, any other mode keeps the head only.
void shorten(std::string& text, size_t maxLength, const std::string& ellipsis, int mode);

// Formatted stream extraction (leading white space skipped, trailing characters ignored);
// out is set only on success.
bool tryParse(int& out, const std::string& text);
bool tryParse(unsigned int& out, const std::string& text);
bool tryParse(float& out, const std::string& text);
bool tryParse(double& out, const std::string& text);
// "true"/"false" in any case, else an integer (non-zero is true); out is set only on success.
bool stringToBool(bool& out, const std::string& text);

// Writes "0x" and eight lower-case hex digits to standard output, without a line end.
void printHex(uint32_t value);

} // namespace zkt::frameworks::base
