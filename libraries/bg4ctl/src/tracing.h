#pragma once

// Trace lines of the control library in the osa form, each guarded by the threshold so a filtered
// line is never formatted. Texts never carry the bytes of a message: only types, sizes and names.
#include <osa/trace.h>

#include <cstdio>

#define BG4CTL_TRACE_AT(level, kind, tag, ...)                                                                         \
    do {                                                                                                               \
        if (osa_traceLevel <= (level)) {                                                                               \
            char text_[192];                                                                                           \
            std::snprintf(text_, sizeof(text_), __VA_ARGS__);                                                          \
            osa_trace(1, (level), "[%-25.25s:%4d] " kind ":%s \r\n", (tag), __LINE__, text_);                         \
        }                                                                                                              \
    } while (0)

#define BG4CTL_TRACE_ERROR(...) BG4CTL_TRACE_AT(4, "ERROR", __func__, __VA_ARGS__)
#define BG4CTL_TRACE_WARNING(...) BG4CTL_TRACE_AT(3, "WARNING", __func__, __VA_ARGS__)
#define BG4CTL_TRACE_INFO(...) BG4CTL_TRACE_AT(2, "INFO", __func__, __VA_ARGS__)
