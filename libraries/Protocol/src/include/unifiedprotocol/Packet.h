#pragma once

#include <string>
#include <vector>

namespace unifiedprotocol {

// One framed message: JSON text and an optional binary attachment; both may be empty (keep-alive).
struct Packet {
    std::string json;
    std::vector<char> binary;
};

} // namespace unifiedprotocol
