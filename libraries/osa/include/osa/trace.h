#pragma once

// The trace channel of the osa layer: time-stamped lines "(mm:ss:mmm Tnnnn)<message>" handed with
// their level (1 debug, 2 info, 3 warning, 4 error) to one process-wide output callback. Callers
// guard each call with `osa_traceLevel <= level`, so a filtered message is never formatted.
#include <atomic>
#include <cstdarg>
#include <cstdint>

typedef bool (*osaTraceCallback)(int32_t level, const char* line);

extern std::atomic<int32_t> osa_traceLevel;

// Writes the line to standard output unchanged and answers true.
bool osa_defaultTraceCallback(int32_t level, const char* line);

// Formats the line (at most 255 characters) and hands it to the callback: 0 when no line was
// produced, else the callback's result; the module has no effect.
int32_t osa_trace(int32_t module, int32_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Null selects the fallback: the line and a newline on standard output.
void osa_setTraceCallback(osaTraceCallback callback);
// Stores the larger of value and 2.
void osa_setTraceLevel(int32_t value);
int32_t osa_getTraceLevel();
// "ASSERT (<expression>) == FALSE at <file>:<line>" on standard output, then abort.
[[noreturn]] void osa_assertFailed(const char* expression, const char* file, int32_t line);

// The line for time timeMs into buffer: its length, or 0 when the buffer is below 40 bytes or
// the format fails; a message that does not fit is cut and the line is size - 1 long.
int32_t osa_formatTraceLine(char* buffer, uint32_t size, uint32_t timeMs, const char* format, va_list arguments);
// The calling thread's number: 1 for the first thread that asks, never reused.
uint32_t osa_getThreadNumber();
