#pragma once

#include <cstddef>

namespace zkt::frameworks::logging {

// One log line: a NUL-terminated text of at most 127 characters in a fixed 128-byte buffer,
// always copied whole.
struct LogMessage {
    static constexpr std::size_t c_size = 128;
    char text[c_size];
};

} // namespace zkt::frameworks::logging
