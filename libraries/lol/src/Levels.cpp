/*
 * Turns levels and time points into the text that handlers print.
 */
#include "lol/Levels.h"

#include <ctime>
#include <iomanip>
#include <ostream>

namespace lol {

namespace {
// The level is the index into both tables, so their order must follow the Level values 0 to 7.
const char* const kNames[] = {"Emergency", "Alert", "Critical", "Error", "Warning", "Notice", "Info", "Debug"};
const char* const kTags[] = {"[EMERGENCY]", "[ALERT]", "[CRITICAL]", "[ERROR]",
                             "[WARNING]",   "[NOTICE]", "[INFO]",     "[DEBUG]"};
} // namespace

const char* levelName(int level)
{
    return level >= 0 && level <= 7 ? kNames[level] : "Unknown";
}

const char* levelTag(int level)
{
    return level >= 0 && level <= 7 ? kTags[level] : "Unknown";
}

std::ostream& formatTime(std::ostream& stream, const TimePoint& time)
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
    auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
    auto millis = sinceEpoch - duration_cast<milliseconds>(seconds);
    // The casts round towards zero: 1 ms before 1970 gives second 0 and -1 ms, corrected here to
    // second -1 and 999 ms, printed as 23:59:59.999.
    if (millis.count() < 0) { // before 1970: keep the second truncated downwards
        seconds -= std::chrono::seconds(1);
        millis += milliseconds(1000);
    }
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm fields{};
    // gmtime_r fills a local struct, whereas gmtime's shared one could be overwritten by another
    // thread.
    gmtime_r(&t, &fields);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%a %F %T", &fields);
    // The fill character outlasts the insertion, unlike setw, so the stream's own is put back
    // afterwards. With it 42 ms prints as "042".
    const char fill = stream.fill('0');
    stream << buffer << '.' << std::setw(3) << millis.count();
    stream.fill(fill);
    return stream;
}

} // namespace lol
