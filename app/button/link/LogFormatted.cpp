#include "button/link/LogFormatted.h"

#include <lol/Logger.h>

#include <cstdarg>
#include <cstdio>
#include <string>

void logFormatted(int level, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        return;
    std::string line(text);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    lol::getThreadLogger().log(line, level);
}
