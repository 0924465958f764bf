#pragma once

#include <cstddef>
#include <cstdint>

namespace lol {

// One line for the log from a signal handler, where the handlers cannot be used: they take the
// process-wide lock, which the interrupted code may hold, and allocate. The console handler and the
// rotating file handler register their outputs' descriptors here, each with its handler's layout,
// and writeSignalSafeLine writes to them with write(2) alone.
enum class LineLayout : int {
    Console = 1, // "Level\tWed 2024-01-08 13:05:09.042\ttext" (UTC), as ConsoleHandler
    File = 2,    // "Level\t:  2024-01-08 14:05:09.042\t: text" (local time), as RotatingFileHandler
};

// At most 8 outputs; a descriptor registered again keeps its first layout. Not for signal handlers.
void addSignalSafeOutput(int fd, LineLayout layout);
void removeSignalSafeOutput(int fd);
// The local time's offset from UTC in seconds, which the File layout adds (localtime cannot run in a
// signal handler): kept by the rotating file handler whenever it reads the local time.
void setSignalSafeUtcOffset(long seconds);

// The line of `text` at `level` for an instant (milliseconds since 1970), with its end of line, in
// out (cut to fit; always terminated); answers its length. Async-signal-safe.
std::size_t formatSignalSafeLine(char* out, std::size_t size, LineLayout layout, int level, const char* text,
                                 std::int64_t epochMs, long utcOffset);
// Writes text at `level` to every registered output now, whatever the level filter says: a line the
// process cannot afford to lose. Async-signal-safe: no lock, no allocation.
void writeSignalSafeLine(int level, const char* text);

} // namespace lol
