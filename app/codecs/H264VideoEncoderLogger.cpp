/*
 * Formats printf-style text for two sinks, standard output and the program's debug log.
 */
#include "codecs/H264VideoEncoderLogger.h"

#include <lol/lol.h>

#include <cstdarg>
#include <cstdio>

void H264VideoEncoderLogger::log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    // Text without a line end could otherwise stay in the buffer.
    std::fflush(stdout);
}

void H264VideoEncoderLogger2ICLogger::log(const char* format, ...)
{
    char buffer[1023];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    LOL_DEBUG << buffer;
}
