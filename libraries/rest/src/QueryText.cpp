/*
 * Decodes a query value, turning "+" into a blank and "%" with two hex digits into one byte.
 */
#include "rest/QueryText.h"

namespace rest {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool decodeQueryValue(const std::string& value, std::string& out)
{
    std::string decoded;
    decoded.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%') {
            // An escape cut short by the end of the text yields -1 and fails like a wrong digit;
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            const int h = i + 1 < value.size() ? hexDigit(value[i + 1]) : -1;
            const int l = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
            if (h < 0 || l < 0)
                return false;
            decoded += static_cast<char>(h * 16 + l);
            i += 2;
        } else {
            decoded += c;
        }
    }
    // Assigned only on success, so a failed call leaves the caller's string untouched.
    out = std::move(decoded);
    return true;
}

} // namespace rest
