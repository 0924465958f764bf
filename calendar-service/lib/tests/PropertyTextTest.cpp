// Property values as text, and the cleaning of texts read from blobs: one table over both.

#include "calendar_service/mapi/PropValue.h"
#include "calendar_service/mapi/PropValueText.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using namespace calendar_service::mapi;

namespace {

SPropValue longValue(std::int32_t number)
{
    SPropValue value;
    value.ulPropTag = propTag(PT_LONG, 0x8217);
    value.Value.l = number;
    return value;
}

SPropValue unicodeValue(const char16_t* text)
{
    SPropValue value;
    value.ulPropTag = propTag(PT_UNICODE, 0x0037);
    value.Value.lpszW = const_cast<char16_t*>(text);
    return value;
}

SPropValue string8Value(const char* text)
{
    SPropValue value;
    value.ulPropTag = propTag(PT_STRING8, 0x0037);
    value.Value.lpszA = const_cast<char*>(text);
    return value;
}

} // namespace

TEST(PropertyText, ValuesAndCleanedTexts)
{
    struct ToText {
        const char* name;
        std::optional<SPropValue> value;
        std::u16string expected;
    };
    SPropValue binary;
    std::uint8_t bytes[] = {'4', '2'};
    binary.ulPropTag = propTag(PT_BINARY, 0x8216);
    binary.Value.bin = {2, bytes};
    const ToText toText[] = {
        {"no value", std::nullopt, u""},
        {"zero", longValue(0), u"0"},
        {"minus one", longValue(-1), u"-1"},
        {"largest", longValue(INT32_MAX), u"2147483647"},
        {"smallest", longValue(INT32_MIN), u"-2147483648"},
        {"unicode", unicodeValue(u"Weekly sync \u00e9\u2028"), u"Weekly sync \u00e9\u2028"},
        {"unicode is taken as stored", unicodeValue(u" a\tb\u0085 "), u" a\tb\u0085 "},
        {"unicode null text", unicodeValue(nullptr), u""},
        {"unicode empty text", unicodeValue(u""), u""},
        {"8-bit bytes are one character each", string8Value("Caf\xE9 \x85"), u"Caf\u00e9 \u0085"},
        {"8-bit null text", string8Value(nullptr), u""},
        {"other type", binary, u""},
    };
    for (const auto& c : toText) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PropValueToText(c.value ? &*c.value : nullptr), c.expected);
    }

    // Texts as UTF-16 units; the 8-bit overload runs over the same units when they fit a byte.
    struct Clean {
        const char* name;
        std::u16string text;
        bool keepLineBreaks;
        std::u16string expected;
    };
    const Clean clean[] = {
        {"line breaks kept", u"a\tb\rc\nd\x07", true, u"a\tb\rc\nd."},
        {"line breaks replaced", u"a\tb\rc\nd\x07", false, u"a.b.c.d."},
        {"C1 controls replaced", u"x\u0080\u0085\u009Fy", true, u"x...y"},
        {"printable above C1 kept", u"\u00A0\u00E9\u00FF", true, u"\u00A0\u00E9\u00FF"},
        {"UTF-16 beyond a byte kept", u"\u2028\u0100\uFFFF", false, u"\u2028\u0100\uFFFF"},
        {"final NUL kept", std::u16string(u"ab\0", 3), true, std::u16string(u"ab\0", 3)},
        {"interior NUL replaced", std::u16string(u"a\0b", 3), true, u"a.b"},
        {"interior and final NUL", std::u16string(u"\0a\0", 3), false, std::u16string(u".a\0", 3)},
        {"lone NUL", std::u16string(1, u'\0'), false, std::u16string(1, u'\0')},
        {"empty", u"", false, u""},
    };
    for (const auto& c : clean) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplaceUnprintableChars(c.text, c.keepLineBreaks), c.expected);
        bool fitsByte = true;
        for (char16_t unit : c.text)
            fitsByte = fitsByte && unit <= 0xFF;
        if (!fitsByte)
            continue;
        std::string narrow, expectedNarrow;
        for (char16_t unit : c.text)
            narrow.push_back(static_cast<char>(unit));
        for (char16_t unit : c.expected)
            expectedNarrow.push_back(static_cast<char>(unit));
        EXPECT_EQ(ReplaceUnprintableChars(narrow, c.keepLineBreaks), expectedNarrow);
    }
}
