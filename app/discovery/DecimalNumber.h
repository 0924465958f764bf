#pragma once

#include <cstdint>
#include <string>

namespace devicediscovery {

enum class DecimalError { None, Invalid, OutOfRange };

// Reads a base-10 integer the way the discovery texts carry numbers: leading white space skipped,
// an optional sign, then decimal digits; whatever follows the digits is ignored. Never throws.
DecimalError readDecimalInt32(const std::string& text, int32_t& value);
// The reason logged for a failure: "invalid stoi argument" or "stoi argument out of range".
const char* decimalErrorReason(DecimalError error);

} // namespace devicediscovery
