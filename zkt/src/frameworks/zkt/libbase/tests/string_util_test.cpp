/*
 * Pins down the edge behaviour of the free string functions: comparison, splitting and joining,
 * prefixes, shortening, number parsing, case change and hexadecimal output. Many cases are tables
 * of input and result, run in a loop that names the failing input. Functions that change their
 * argument are given a local copy, and the parsing tests also check what is left in the target
 * after a failure.
 */
#include <zkt/libbase/string_util.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

namespace zb = zkt::frameworks::base;

namespace {

using TextList = std::vector<std::string>;

TEST(StringUtil, EqualsIgnoreCaseComparesBytesThatDifferByThirtyTwoAboveSixtyFour)
{
    // "[" and "{" are 91 and 123, 32 apart and both above 64, so they count as equal although they
    // are no letters. "@" with "`" and "1" with "Q" are also 32 apart, but their lower code is not
    // above 64. The bytes C1 and E1 are negative as signed characters and so fall below the limit.
    const struct {
        std::string a, b;
        bool equal;
    } cases[] = {
        {"Hello", "hELLO", true}, {"[", "{", true},         {"@", "`", false}, // 64 and 96
        {"abc", "abcd", false},   {"a1", "A1", true},       {"1", "Q", false}, // 49 and 81
        {"", "", true},           {"\xC1", "\xE1", false},  // negative as signed bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.equal, zb::equalsIgnoreCase(c.a, c.b)) << c.a << " / " << c.b;
    EXPECT_TRUE(zb::equalsIgnoreCase('x', 'X'));
}

TEST(StringUtil, SplitJoinAndTrim)
{
    // An empty part at the front is kept, but one after the last separator is dropped even when
    // empty parts are wanted: "a," gives just "a". An empty text gives no parts at all, not one
    // empty part.
    const struct {
        std::string text;
        bool skipEmpty;
        TextList parts;
    } splits[] = {
        {"a,,b", false, {"a", "", "b"}}, {"a,,b", true, {"a", "b"}}, {"a,", false, {"a"}},
        {",a", false, {"", "a"}},        {"", false, {}},            {"abc", false, {"abc"}},
    };
    for (const auto& c : splits)
        EXPECT_EQ(c.parts, zb::split(c.text, ',', c.skipEmpty)) << c.text;

    // With skipEmpty a leading empty part vanishes together with its separator, while a trailing
    // one still leaves "a,". Splitting that text again returns "a" alone, so joining and splitting
    // do not restore a trailing empty part.
    const struct {
        TextList parts;
        bool skipEmpty;
        std::string joined;
    } joins[] = {
        {{"a", ""}, true, "a,"}, {{"a", ""}, false, "a,"}, {{"", "a"}, true, "a"},
        {{"a", "b", "c"}, false, "a,b,c"}, {{}, false, ""},
    };
    for (const auto& c : joins)
        EXPECT_EQ(c.joined, zb::join(c.parts, ',', c.skipEmpty));

    EXPECT_EQ("a b", zb::trim(" \t a b\n "));
    // A text made up of blanks has no character to stop at and must come out empty.
    EXPECT_EQ("", zb::trim(" \t\n"));
}

TEST(StringUtil, PrefixesSuffixesAndReplacement)
{
    EXPECT_TRUE(zb::startsWith("prefix.rest", "prefix"));
    // The text is shorter than the prefix, so the length has to be respected as well as the
    // characters.
    EXPECT_FALSE(zb::startsWith("pre", "prefix"));
    EXPECT_TRUE(zb::endsWith("file.wav", ".wav"));
    EXPECT_FALSE(zb::endsWith("wav", ".wav"));

    std::string text = "aXbXc";
    zb::replaceAll(text, "X", "XX"); // inserted text is not searched again
    EXPECT_EQ("aXXbXXc", text);
    // An empty search text would match at every position; here it has to leave the text as it is.
    zb::replaceAll(text, "", "never");
    EXPECT_EQ("aXXbXXc", text);

    std::string path = "a/b/prefix";
    EXPECT_FALSE(zb::removePrefix(path, "prefix")); // only later in the text
    EXPECT_EQ("a/b/prefix", path);
    // An empty prefix counts as found and removes nothing, so true does not imply that the text
    // got shorter.
    EXPECT_TRUE(zb::removePrefix(path, ""));
    EXPECT_TRUE(zb::removePrefix(path, "a/"));
    EXPECT_EQ("b/prefix", path);

    std::string model = "audiodevices.speaker";
    // "general." does not match, then "audio" does and is removed before the longer
    // "audiodevices." gets its turn. Callers with overlapping prefixes have to list the longer one
    // first.
    EXPECT_TRUE(zb::removeAnyPrefix(model, {"general.", "audio", "audiodevices."}));
    EXPECT_EQ("devices.speaker", model) << "the first matching prefix in list order wins";
    EXPECT_FALSE(zb::removeAnyPrefix(model, {"x", "y"}));
}

TEST(StringUtil, ShortenKeepsExactlyTheMaximumLength)
{
    // The ellipsis counts towards the limit. With 8 characters and "..." five remain: mode 1 keeps
    // two in front and three at the end, mode 0 keeps all five in front. A text of exactly 10 is
    // left alone at limit 10. If the limit is below the length of the ellipsis, the ellipsis
    // itself is cut, so limit 2 gives "..".
    const struct {
        std::string text;
        size_t maxLength;
        std::string ellipsis;
        int mode;
        std::string result;
    } cases[] = {
        {"abcdefghij", 8, "...", 1, "ab...hij"}, {"abcdefghij", 8, "...", 0, "abcde..."},
        {"abcdefghij", 10, "...", 1, "abcdefghij"}, {"abcdefghij", 2, "...", 1, ".."},
        {"abcdefghij", 3, "...", 0, "..."},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        zb::shorten(text, c.maxLength, c.ellipsis, c.mode);
        EXPECT_EQ(c.result, text) << c.maxLength << " mode " << c.mode;
    }
}

TEST(StringUtil, ParsingReadsTheLeadingNumber)
{
    // Starts with a value that no case produces, so that a missing write would be noticed.
    int i = -5;
    EXPECT_TRUE(zb::tryParse(i, "12abc"));
    EXPECT_EQ(12, i);
    EXPECT_TRUE(zb::tryParse(i, "  -7"));
    EXPECT_EQ(-7, i);
    EXPECT_FALSE(zb::tryParse(i, "abc"));
    EXPECT_FALSE(zb::tryParse(i, ""));
    EXPECT_FALSE(zb::tryParse(i, "99999999999")); // out of range fails the read
    // Three failed reads have gone by and the last good value is still there. A stream extraction
    // straight into the target would have overwritten it with 0 or the largest int.
    EXPECT_EQ(-7, i);

    double d = 0;
    EXPECT_TRUE(zb::tryParse(d, "2.5e3x"));
    EXPECT_DOUBLE_EQ(2500.0, d);
    float f = 1;
    EXPECT_FALSE(zb::tryParse(f, "x1"));
    EXPECT_FLOAT_EQ(1.0f, f);
    unsigned u = 0;
    EXPECT_TRUE(zb::tryParse(u, "42"));
    EXPECT_EQ(42u, u);

    // The words are matched in any case; other texts are read as a number, where any non-zero
    // value means true, -1 included. "yes" is neither a known word nor a number and fails.
    const struct {
        std::string text;
        bool ok;
        bool value;
    } bools[] = {
        {"true", true, true}, {"FALSE", true, false}, {"TrUe", true, true}, {"0", true, false},
        {"17", true, true},   {"-1", true, true},     {"yes", false, false}, {"", false, false},
    };
    for (const auto& c : bools) {
        bool out = false;
        EXPECT_EQ(c.ok, zb::stringToBool(out, c.text)) << c.text;
        // After a failure the output carries no result, so the value is compared for accepted
        // texts only.
        if (c.ok) {
            EXPECT_EQ(c.value, out) << c.text;
        }
    }
    // Starts at true, so a failure path that wrote false would be seen.
    bool untouched = true;
    EXPECT_FALSE(zb::stringToBool(untouched, "maybe"));
    EXPECT_TRUE(untouched);
}

TEST(StringUtil, CaseChangeStopsAtTheFirstZeroByte)
{
    // The length is given explicitly because construction from the literal alone would end at the
    // zero byte. "de" behind it must keep its case, while the size of the text stays 6.
    std::string text("abC\0de", 6);
    zb::toUpper(text);
    EXPECT_EQ(std::string("ABC\0de", 6), text);
    zb::toLower(text);
    EXPECT_EQ(std::string("abc\0de", 6), text);
}

TEST(StringUtil, PrintHexWritesEightDigitsAndLeavesDecimal)
{
    testing::internal::CaptureStdout();
    zb::printHex(0xBEEFu);
    // The number 255 printed afterwards would appear as "ff" if printHex left the stream in
    // hexadecimal mode.
    std::cout << ' ' << 255 << std::flush;
    EXPECT_EQ("0x0000beef 255", testing::internal::GetCapturedStdout());
}

} // namespace
