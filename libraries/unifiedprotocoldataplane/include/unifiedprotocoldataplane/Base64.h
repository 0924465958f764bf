#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unifiedprotocoldataplane {

// Base64 text of the data-plane keys.
class Base64 {
public:
    virtual ~Base64() = default;
    // Standard alphabet with padding, lines of at most 72 characters each ended by a line feed. Replaces
    // out and returns true when the result is not empty; otherwise out stays as it was.
    virtual bool encode(const std::vector<uint8_t>& data, std::string& out) = 0;
    // Characters outside the alphabet (line feeds, spaces, "=") are skipped. When at least one byte
    // results, out becomes exactly the decoded bytes and true is returned; otherwise out stays as it was.
    // Every decoding in the process runs under one process-wide lock.
    virtual bool decode(const std::string& text, std::vector<uint8_t>& out) = 0;
};

} // namespace unifiedprotocoldataplane
