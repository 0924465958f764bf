#pragma once

#include <cstdint>
#include <string>

namespace unifiedprotocol {

// A protocol version, ordered by major then minor; written "major.minor".
struct Version {
    uint16_t major = 0;
    uint16_t minor = 0;

    Version() = default;
    Version(uint16_t majorNumber, uint16_t minorNumber) : major(majorNumber), minor(minorNumber) {}
};

bool operator==(const Version& a, const Version& b);
bool operator!=(const Version& a, const Version& b);
bool operator<(const Version& a, const Version& b);
bool operator<=(const Version& a, const Version& b);
bool operator>(const Version& a, const Version& b);
bool operator>=(const Version& a, const Version& b);

std::string versionToString(const Version& version);
// Splits at "." and converts the first two parts like std::stoi (cut to 16 bits); throws
// std::invalid_argument / std::out_of_range like std::stoi, also when the second part is missing.
Version versionFromString(const std::string& text);
// The same for a version that a peer announces: false (out untouched) for a text that
// versionFromString refuses or whose numbers lie outside 0 .. 65535, where it would cut them.
bool readPeerVersion(const std::string& text, Version& out);

// The highest protocol version this library speaks; the Protocol supports every minor version from 1.0 to it.
extern const Version HIGHEST_PROTOCOL_VERSION;

} // namespace unifiedprotocol
