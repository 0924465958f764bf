/*
 * Collects the digits in 64 bits and checks them against the 32-bit range, so a failure comes back
 * as a code that decimalErrorReason() turns into log text, and `value` is written only on success.
 */
#include "discovery/DecimalNumber.h"

namespace devicediscovery {

namespace {

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

DecimalError readDecimalInt32(const std::string& text, int32_t& value)
{
    size_t i = 0;
    while (i < text.size() && isWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t firstDigit = i;
    int64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (!tooLarge) {
            magnitude = magnitude * 10 + (text[i] - '0');
            // The limit is one above INT32_MAX so that "-2147483648" gets through; the same digits
            // without the minus fail the range check below. Once past it, further digits are
            // skipped, which keeps the 64-bit sum from overflowing.
            tooLarge = magnitude > int64_t(INT32_MAX) + 1;
        }
    }
    if (i == firstDigit)
        return DecimalError::Invalid;
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (tooLarge || signedValue > INT32_MAX || signedValue < INT32_MIN)
        return DecimalError::OutOfRange;
    value = int32_t(signedValue);
    return DecimalError::None;
}

const char* decimalErrorReason(DecimalError error)
{
    switch (error) {
    case DecimalError::Invalid:
        return "invalid stoi argument";
    case DecimalError::OutOfRange:
        return "stoi argument out of range";
    case DecimalError::None:
        break;
    }
    return "";
}

} // namespace devicediscovery
