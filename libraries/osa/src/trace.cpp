/*
 * Builds trace lines that begin with minutes, seconds, milliseconds and a thread number, and hands
 * each one to a replaceable callback, or to standard output when the callback is null. osa_trace
 * formats into a buffer on its own stack and does not compare its level with osa_traceLevel, so
 * callers must do that first.
 */
#include "osa/trace.h"

#include "osa/osa.h"

#include <cstdio>
#include <cstdlib>

std::atomic<int32_t> osa_traceLevel{0};

namespace {
std::atomic<osaTraceCallback> g_callback{&osa_defaultTraceCallback};
std::atomic<uint32_t> g_threadCounter{0};
constexpr uint32_t kLineSize = 256;
} // namespace

bool osa_defaultTraceCallback(int32_t, const char* line)
{
    std::fputs(line, stdout);
    return true;
}

uint32_t osa_getThreadNumber()
{
    // 0 means no number yet; the first call takes one and the thread keeps it.
    thread_local uint32_t number = 0;
    if (number == 0)
        number = ++g_threadCounter;
    return number;
}

int32_t osa_formatTraceLine(char* buffer, uint32_t size, uint32_t timeMs, const char* format, va_list arguments)
{
    if (!buffer || size < 40 || !format)
        return 0;
    // 83456 ms gives 01:23:456; minutes never roll over into hours.
    const int prefix = std::snprintf(buffer, size, "(%02u:%02u:%03u T%04u)", timeMs / 60000u, (timeMs % 60000u) / 1000u,
                                     timeMs % 1000u, osa_getThreadNumber() % 8192u);
    if (prefix < 0 || uint32_t(prefix) >= size)
        return 0;
    const int message = std::vsnprintf(buffer + prefix, size - uint32_t(prefix), format, arguments);
    if (message < 0)
        return 0;
    // vsnprintf returns the uncut length: 17 + 400 in 256 bytes ends at 255.
    if (uint32_t(prefix) + uint32_t(message) < size)
        return prefix + message;
    buffer[size - 1] = '\0';
    return int32_t(size - 1);
}

int32_t osa_trace(int32_t, int32_t level, const char* format, ...)
{
    char line[kLineSize];
    va_list arguments;
    va_start(arguments, format);
    const int32_t length = osa_formatTraceLine(line, sizeof(line), osa_getTime(), format, arguments);
    va_end(arguments);
    if (length == 0)
        return 0;
    // Loaded once, so the null test and the call use the same pointer.
    const osaTraceCallback callback = g_callback.load();
    if (callback)
        return callback(level, line) ? 1 : 0;
    return std::printf("%s\n", line);
}

void osa_setTraceCallback(osaTraceCallback callback)
{
    g_callback.store(callback);
}

void osa_setTraceLevel(int32_t value)
{
    osa_traceLevel.store(value > 2 ? value : 2);
}

int32_t osa_getTraceLevel()
{
    return osa_traceLevel.load();
}

void osa_assertFailed(const char* expression, const char* file, int32_t line)
{
    std::printf("ASSERT (%s) == FALSE at %s:%d", expression ? expression : "", file ? file : "", int(line));
    std::fflush(stdout);
    std::abort();
}
