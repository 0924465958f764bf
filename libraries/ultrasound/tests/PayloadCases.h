#pragma once

#include <string>
#include <vector>

// Payloads of heard signals and what they decode to; shared by the decoder's table and the python
// helper that streams them.
struct PayloadCase {
    const char* hex;
    bool decodes;
    const char* serial;
    const char* passcode;
};

inline const std::vector<PayloadCase>& payloadCases()
{
    static const std::vector<PayloadCase> cases = {
        {"010001E24004D2", true, "123456", "1234"},
        {"010000002A0007", true, "42", "0007"},        // below 1000: padded to four digits
        {"010000002A2710", true, "42", "10000"},       // five digits stay five
        {"010000002AFFFF", true, "42", "65535"},
        {"010000002A2C2C", true, "42", ""},            // two commas: no passcode
        {"010000002A2C00", true, "42", "11264"},       // one comma is a number like any other
        {"010000002A002C", true, "42", "0044"},
        {"03FFFFFFFF", true, "4294967295", ""},
        {"03FFFFFFFF0102", true, "4294967295", ""},    // trailing bytes change nothing
        {"010000002A04D2FF", true, "42", "1234"},
        {"0300000000", true, "0", ""},
        {"010000002A00", false, "", ""},               // kind 1 needs seven bytes
        {"0300002A", false, "", ""},                   // kind 3 needs five
        {"020000002A04D2", false, "", ""},
        {"000000002A04D2", false, "", ""},
        {"FF0000002A04D2", false, "", ""},
        {"01", false, "", ""},
        {"", false, "", ""},
    };
    return cases;
}

inline std::string bytesOfHex(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}
