#pragma once

// printf-style log lines of the Button link, at the logger's levels (3 Error, 4 Warning, 6 Info,
// 7 Debug), through the calling thread's logger. Output beyond 1023 characters is cut.
void logFormatted(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
