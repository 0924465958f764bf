/*
 * Checks Base64, HMAC, SHA-256, passcode generation and the two-line cut against fixed vectors and
 * edge cases. Keys and MACs pass through the HMAC interface as Base64 text, so that test also
 * depends on the codec. The passcode tests that need a predictable outcome skip the factory and
 * hand the generator a random source of their own, either one that fails or one that replays a
 * list.
 */
#include "AuthenticationValues.h"
#include "cryptutils/Base64.h"
#include "cryptutils/Hmac.h"
#include "cryptutils/PasscodeGenerator.h"
#include "cryptutils/Random.h"
#include "cryptutils/Sha256.h"
#include "cryptutils/cryptutils.h"
#include "PasscodeGeneratorImpl.h"

#include <gtest/gtest.h>

#include <map>

using namespace cryptutils;

namespace {

// Reads two digits at a time and drops an odd last digit: "0b0" gives the single byte 0x0b.
// std::stoi throws when a pair does not start with a hex digit, so a mistyped vector stops the
// test.
std::vector<uint8_t> fromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Writes the high nibble first and in lower case, the form the expected digests below are written
// in.
std::string toHex(const std::vector<uint8_t>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The encoder's result is dropped, so a refused input shows up as empty text and not as a failure
// at this point.
std::string b64(const std::vector<uint8_t>& bytes)
{
    std::string text;
    createBase64()->encode(bytes, text);
    return text;
}

} // namespace

TEST(Base64, EncodesAndRefusesEmptyInput)
{
    auto codec = createBase64();
    // Filled beforehand so that the test can tell a cleared output from an untouched one; the byte
    // vector below is filled for the same reason.
    std::string text = "stale";
    EXPECT_FALSE(codec->encode(nullptr, 0, text));
    EXPECT_TRUE(text.empty());
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(codec->decode("", bytes));
    EXPECT_TRUE(bytes.empty());

    // 32 bytes make ten full groups and one of two bytes, so 11 * 4 = 44 characters with a single
    // "=" at the end.
    std::vector<uint8_t> counting(32);
    for (int i = 0; i < 32; ++i)
        counting[i] = static_cast<uint8_t>(i);
    ASSERT_TRUE(codec->encode(counting, text));
    EXPECT_EQ(text, "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");
    EXPECT_EQ(text.size(), 44u);
    ASSERT_TRUE(codec->decode(text, bytes));
    EXPECT_EQ(bytes, counting);
}

TEST(Base64, DecodesPaddingAndRefusesGarbage)
{
    auto codec = createBase64();
    // "+/8=" covers the two characters that are neither letter nor digit: 62, 63 and 60 join to
    // the bits 111110 111111 111100, whose first 16 are FB FF.
    const std::map<std::string, std::string> valid = {{"YQ==", "a"}, {"YWI=", "ab"}, {"YWJj", "abc"},
                                                      {"+/8=", "\xfb\xff"}};
    for (const auto& [text, plain] : valid) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(codec->decode(text, bytes)) << text;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain) << text;
    }
    // "YQ" lacks its padding, "Y===" carries six bits, too few for a byte, and "====" carries
    // none. The 9 put in beforehand must be gone after each refusal.
    for (const std::string text : {"****", "YQ", "Y===", "===="}) {
        std::vector<uint8_t> bytes{9};
        EXPECT_FALSE(codec->decode(text, bytes)) << text;
        EXPECT_TRUE(bytes.empty()) << text;
    }
}

// RFC 4231 test cases 1-4, 6 and 7 (case 5 is a truncated MAC).
TEST(Hmac, MatchesRfc4231Vectors)
{
    struct Case {
        std::string key, data, mac;
    };
    // 262 digits are 131 bytes of 0xaa, more than SHA-256's 64-byte block, so HMAC has to hash the
    // key before using it.
    const std::string key131(131 * 2, 'a');
    const std::vector<Case> cases = {
        {std::string(40, '0').replace(0, 40, "0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"), "4869205468657265",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"4a656665", "7768617420646f2079612077616e7420666f72206e6f7468696e673f",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(40, 'a'), std::string(100, 'd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"0102030405060708090a0b0c0d0e0f10111213141516171819", std::string(100, 'd').replace(0, 100, [] {
             // std::string can repeat one character but not a pair, so a loop builds the 50 bytes
             // of 0xcd.
             std::string s;
             for (int i = 0; i < 50; ++i)
                 s += "cd";
             return s;
         }()),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {key131,
         "54657374205573696e67204c6172676572205468616e20426c6f636b2d53697a65204b6579202d2048617368204b6579204669727374",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {key131,
         "5468697320697320612074657374207573696e672061206c6172676572207468616e20626c6f636b2d73697a65206b657920616e642061206c6172676572207468616e20626c6f636b2d73697a6520646174612e20546865206b6579206e6565647320746f20626520686173686564206265666f7265206265696e6720757365642062792074686520484d414320616c676f726974686d2e",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        auto hmac = createHmac();
        // A fresh object per case keeps one key from reaching the next. The key goes in as Base64
        // and the 32-byte MAC comes out the same way, hence 44 characters.
        ASSERT_TRUE(hmac->setKey(b64(fromHex(c.key))));
        const std::vector<uint8_t> data = fromHex(c.data);
        const std::string mac = hmac->sign(data.data(), data.size());
        EXPECT_EQ(mac.size(), 44u);
        EXPECT_EQ(mac, b64(fromHex(c.mac))) << c.mac;
    }
}

TEST(Hmac, RefusesEmptyKey)
{
    auto hmac = createHmac();
    EXPECT_FALSE(hmac->setKey(""));
    const uint8_t data[] = {1};
    // Signing without a key yields the text "ERROR", not an empty string, so a caller testing for
    // emptiness would take it for a MAC.
    EXPECT_EQ(hmac->sign(data, 1), "ERROR");
}

TEST(Sha256, DigestsAndStickyFailure)
{
    auto empty = createSha256();
    // No input at all still has a digest, which keeps an empty message apart from a failure.
    EXPECT_EQ(toHex(empty->digest()), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    auto abc = createSha256();
    // Splitting "abc" over both overloads shows that the hash state carries from one update to the
    // next.
    abc->update("a");
    abc->update(reinterpret_cast<const uint8_t*>("bc"), 2);
    EXPECT_EQ(toHex(abc->digest()), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    auto failed = createSha256();
    // The bad update marks the object for good: the valid one after it does not bring the digest
    // back.
    failed->update(nullptr, -1);
    failed->update("abc");
    EXPECT_TRUE(failed->digest().empty());
}

namespace {
class FailingRandom : public Random {
public:
    bool generate(uint8_t*, size_t) override { return false; }
    void seed(const uint8_t*, size_t) override {}
};

// Gives the 32-bit values in order, little-endian.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::vector<uint32_t> values) : m_values(std::move(values)) {}
    bool generate(uint8_t* buffer, size_t length) override
    {
        // Any request but four bytes fails, and so does a draw past the end of the list, so a
        // generator that draws differently gives no passcode.
        if (length != 4 || m_next >= m_values.size())
            return false;
        const uint32_t v = m_values[m_next++];
        for (int i = 0; i < 4; ++i)
            buffer[i] = static_cast<uint8_t>(v >> (8 * i));
        return true;
    }
    void seed(const uint8_t*, size_t) override {}

private:
    std::vector<uint32_t> m_values;
    size_t m_next = 0;
};
} // namespace

TEST(PasscodeGenerator, AlphabetsLengthsAndFailures)
{
    const std::string digits = createPasscodeGenerator(1, 4)->generate();
    ASSERT_EQ(digits.size(), 4u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    const std::string mixed = createPasscodeGenerator(0, 2000)->generate();
    // Over 2000 draws, a letter O or a zero would almost surely turn up if the alphabet held it.
    ASSERT_EQ(mixed.size(), 2000u);
    EXPECT_EQ(mixed.find_first_of("O0"), std::string::npos);
    EXPECT_EQ(createPasscodeGenerator(2, 4)->generate(), "");
    EXPECT_EQ(createPasscodeGenerator(1, 0)->generate(), "");
    // When the random source fails, the result is empty, not a passcode cut short.
    EXPECT_EQ(PasscodeGeneratorImpl(1, 4, std::make_unique<FailingRandom>()).generate(), "");
}

TEST(PasscodeGenerator, RejectsTheBiasedTail)
{
    // 2^32 mod 10 = 6: the six largest values would favour "0".."5" and are drawn again.
    const uint32_t top = 0xFFFFFFFFu;
    // Values from 4294967290 up are refused. top and top - 5 fall there and are skipped, 7 gives
    // "7", top - 6 is 4294967289 and gives "9", and 12 gives "2".
    PasscodeGeneratorImpl generator(1, 3, std::make_unique<ScriptedRandom>(std::vector<uint32_t>{
                                               top, top - 5, 7, top - 6, 12}));
    EXPECT_EQ(generator.generate(), "792");
}

TEST(TwoLineCut, CountsLineFeedsInTheRawBytes)
{
    using authvalues::cutToTwoLines;
    struct Case {
        std::string received, cut;
    };
    // A JSON length of 266 (0x010A) puts a line feed inside the 16-byte packet header.
    const std::string header266 = std::string("\x00\x01\x00\x00\x01\x0a", 6) + std::string(10, '\0');
    // An unfinished second line is dropped, while text with no line feed gets one added. In the
    // last case the header's 0x0A counts as the first line feed, so the cut ends after the first
    // JSON line.
    const std::vector<Case> cases = {
        {"one\ntwo\nthree\n", "one\ntwo\n"},
        {"one\ntwo", "one\n"},
        {"no line feed", "no line feed\n"},
        {"", "\n"},
        {header266 + "{\"a\":1}\n" + "{\"b\":2}\n", header266.substr(0, 6) + std::string(10, '\0') + "{\"a\":1}\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutToTwoLines(c.received), c.cut);
}
