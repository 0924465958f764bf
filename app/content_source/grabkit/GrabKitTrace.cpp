#include "content_source/grabkit/GrabKitTrace.h"

#include <chrono>
#include <cstdarg>
#include <ctime>

namespace grabkit {

GrabKitTrace::GrabKitTrace()
{
    if (FILE* probe = std::fopen("GrabKit.log", "r")) {
        std::fclose(probe);
        m_file = std::fopen("GrabKit.log", "a");
    }
    write("Initialized.");
}

GrabKitTrace::~GrabKitTrace()
{
    if (m_file)
        std::fclose(m_file);
}

void GrabKitTrace::write(const char* format, ...)
{
    if (!m_file)
        return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fprintf(m_file, "%02hd:%02hd:%02hd.%03hd | %s\n", static_cast<short>(local.tm_hour),
                 static_cast<short>(local.tm_min), static_cast<short>(local.tm_sec), static_cast<short>(ms), message);
    std::fflush(m_file);
}

} // namespace grabkit
