#pragma once

#include <cstdint>

namespace calendar_service {

// A point in time as MAPI stores it: 100-nanosecond units since 1601-01-01 00:00 (UTC, unless a
// caller says the value is a local wall-clock time).
using FileTime = std::uint64_t;

constexpr FileTime kFileTimePerMinute = 600'000'000;
constexpr FileTime kFileTimePerDay = kFileTimePerMinute * 1440;

} // namespace calendar_service
