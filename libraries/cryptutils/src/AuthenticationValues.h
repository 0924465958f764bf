#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small computations shared by the client and server boxes. Nothing here logs: the values are
// secrets or proofs.
namespace cryptutils {
namespace authvalues {

constexpr size_t kChallengeSize = 32;

// The first two lines of recorded control traffic, counting 0x0A bytes in the raw framed
// packets (binary headers included, as a Base Unit does): up to and including the second line
// feed; with one line feed the bytes before it plus a line feed; with none all bytes plus one.
std::string cutToTwoLines(const std::string& received);

// Equal length, then a comparison whose time does not depend on where the texts differ.
bool macEquals(const std::string& a, const std::string& b);
// A computed proof matches the received one: neither a failed computation (empty or "ERROR")
// nor a different text passes.
bool proofMatches(const std::string& computed, const std::string& received);

std::string toBase64(const std::vector<uint8_t>& bytes); // "" on failure
std::vector<uint8_t> fromBase64(const std::string& text); // empty on failure

// SHA-256 of the concatenated parts, empty on failure.
std::vector<uint8_t> sha256(std::initializer_list<std::string> parts);
std::vector<uint8_t> sha256(const std::vector<uint8_t>& data);

std::vector<uint8_t> concat(std::initializer_list<const std::vector<uint8_t>*> parts);

} // namespace authvalues
} // namespace cryptutils
