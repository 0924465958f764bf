/*
 * Converts GUIDs between their 36-character text and their 16-byte binary form. The text is the
 * stored state, and both constructors leave it in lower case, so equality is a plain string
 * comparison. toBinary strips the dashes and parses the remaining digits group by group.
 */
#include <atb/libwavfile/g_uuid.h>

#include <atb/libwavfile/little_endian.h>

#include <zkt/libbase/check.h>
#include <zkt/libbase/string_util.h>

#include <cstdio>

namespace atb::frameworks::wavfile {

const GUuid c_subFormatPcm("00000001-0000-0010-8000-00aa00389b71");
const GUuid c_subFormatIeeeFloat("00000003-0000-0010-8000-00aa00389b71");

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

// The hexadecimal value of text[from, from + count), or -1.
int64_t hexValue(const std::string& text, size_t from, size_t count)
{
    // The signed 64-bit type keeps eight digits, up to 0xFFFFFFFF, distinct from the -1 that marks
    // a bad digit.
    int64_t value = 0;
    for (size_t i = from; i < from + count; ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

GUuid::GUuid(std::string text)
{
    if (text.size() != 36)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "Guuid string " << text << " is not valid!");
    zkt::frameworks::base::toLower(text);
    m_text = std::move(text);
}

GUuid::GUuid(const uint8_t* b)
{
    // Room for 32 digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", unsigned(le::u32(b)),
                  unsigned(le::u16(b + 4)), unsigned(le::u16(b + 6)), b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                  b[15]);
    m_text = text;
}

void GUuid::toBinary(uint8_t* bytes) const
{
    std::string digits;
    for (char c : m_text)
        if (c != '-')
            digits += c;
    // The length test comes first because hexValue does no bounds check. Each later group is
    // parsed only if the one before succeeded, so the single test of third covers all three.
    const int64_t first = digits.size() == 32 ? hexValue(digits, 0, 8) : -1;
    const int64_t second = first >= 0 ? hexValue(digits, 8, 4) : -1;
    const int64_t third = second >= 0 ? hexValue(digits, 12, 4) : -1;
    if (third < 0)
        ZKT_THROW(zkt::frameworks::base::InvalidArgument, "GUuid conversion from string to binary failed.");
    // Assembled locally, so a bad digit in the last eight bytes throws before the caller's buffer
    // is touched.
    uint8_t result[16];
    le::put32(result, uint32_t(first));
    le::put16(result + 4, uint16_t(second));
    le::put16(result + 6, uint16_t(third));
    for (size_t i = 0; i < 8; ++i) {
        const int64_t pair = hexValue(digits, 16 + 2 * i, 2);
        if (pair < 0)
            ZKT_THROW(zkt::frameworks::base::InvalidArgument, "GUuid conversion from string to binary failed.");
        result[8 + i] = uint8_t(pair);
    }
    for (size_t i = 0; i < 16; ++i)
        bytes[i] = result[i];
}

} // namespace atb::frameworks::wavfile
