#pragma once

#include <chrono>
#include <iosfwd>

namespace lol {

// Syslog severities 0 (Emergency) .. 7 (Debug). 8 is logged as Info, 9 (developer messages) as Debug.
enum Level : int {
    Emergency = 0,
    Alert = 1,
    Critical = 2,
    Error = 3,
    Warning = 4,
    Notice = 5,
    Info = 6,
    Debug = 7,
    Diagnostic = 8,
    Developer = 9,
};

using TimePoint = std::chrono::system_clock::time_point;

// "Info", "Debug", ... ; "Unknown" for any level outside 0..7.
const char* levelName(int level);
// "[INFO]", "[DEBUG]", ... ; "Unknown" (no brackets) for any level outside 0..7.
const char* levelTag(int level);

// Writes "Www YYYY-MM-DD hh:mm:ss.mmm" in UTC.
std::ostream& formatTime(std::ostream& stream, const TimePoint& time);

} // namespace lol
