// The proof function against python3's hashlib, an implementation of SHA-256 of its own.

#include "calendarlink/CalendarLink.h"

#include "testsupport/Process.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// hashlib's lower-case hex digest of value + label, the bytes passed through as latin-1 escapes.
std::string pythonProof(const std::string& value, const std::string& label)
{
    const std::string script = "import hashlib,sys\n"
                               "v=bytes.fromhex(sys.argv[1]); l=bytes.fromhex(sys.argv[2])\n"
                               "print(hashlib.sha256(v+l).hexdigest())\n";
    auto hex = [](const std::string& bytes) {
        std::ostringstream out;
        static const char* digits = "0123456789abcdef";
        for (unsigned char c : bytes)
            out << digits[c >> 4] << digits[c & 15];
        return out.str();
    };
    const auto result = testsupport::runProcess("/usr/bin/python3", {"-c", script, hex(value), hex(label)});
    EXPECT_EQ(result.exitCode, 0) << result.error;
    return result.output.substr(0, result.output.find('\n'));
}

} // namespace

TEST(HandshakeProof, AgreesWithHashlib)
{
    const struct {
        std::string value, label;
    } cases[] = {
        {"abc", "de"},                                  // three bytes and a two-character label: five bytes hashed
        {"", calendarlink::kClientAckLabel},            // stage two before any stage one proves the empty value
        {calendarlink::kDefaultHandshakeSeed, calendarlink::kServiceSynAckLabel},
        {std::string("\x00\xff\x80", 3), "ok"},         // bytes pass through unchanged
        {std::string(1000, 'x'), calendarlink::kServiceApiKeyLabel},
    };
    for (const auto& c : cases) {
        const std::string proof = calendarlink::handshakeProof(c.value, c.label);
        EXPECT_EQ(proof, pythonProof(c.value, c.label)) << c.value.size() << " bytes, label " << c.label;
        EXPECT_EQ(proof.size(), 64u);
        EXPECT_EQ(proof.find_first_not_of("0123456789abcdef"), std::string::npos) << proof;
    }
}

TEST(HandshakeProof, LabelsAndPortsAreWhatBothSidesNeed)
{
    // Four distinct labels of 13, 9, 16 and 2 characters.
    const std::set<std::string> labels = {calendarlink::kServiceSynAckLabel, calendarlink::kClientAckLabel,
                                          calendarlink::kServiceApiKeyLabel, calendarlink::kApiKeyLabel};
    EXPECT_EQ(labels.size(), 4u);
    EXPECT_EQ(std::string(calendarlink::kServiceSynAckLabel).size(), 13u);
    EXPECT_EQ(std::string(calendarlink::kClientAckLabel).size(), 9u);
    EXPECT_EQ(std::string(calendarlink::kServiceApiKeyLabel).size(), 16u);
    EXPECT_EQ(std::string(calendarlink::kApiKeyLabel).size(), 2u);

    const std::string seed = calendarlink::kDefaultHandshakeSeed;
    EXPECT_EQ(seed.size(), 16u);
    for (char c : seed)
        EXPECT_TRUE(c > 0x20 && c < 0x7f) << seed;

    EXPECT_EQ(calendarlink::servicePorts.front(), 49200);
    EXPECT_EQ(calendarlink::servicePorts[2], 51289);
    EXPECT_EQ(calendarlink::servicePorts.back(), 65237);
    EXPECT_EQ(std::set<std::uint16_t>(calendarlink::servicePorts.begin(), calendarlink::servicePorts.end()).size(),
              17u);
}
