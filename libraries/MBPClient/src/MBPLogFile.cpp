#include "MBPLogFile.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::string formatMessage(const char* format, va_list arguments)
{
    va_list copy;
    va_copy(copy, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    std::vector<char> buffer(size_t(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), size_t(needed));
}

} // namespace

const char* mbpBaseName(const char* path)
{
    if (!path)
        return "";
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

MBPLogFile::~MBPLogFile() { Close(); }

int MBPLogFile::Open(const char* path, int threshold, bool append)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Close();
    m_threshold = threshold;
    if (!path) {
        m_writer = Writer::StdErr;
        return 0;
    }
    m_file = std::fopen(path, append ? "a+" : "w");
    if (!m_file)
        return -10;
    m_writer = Writer::File;
    return 0;
}

void MBPLogFile::Close()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_writer = Writer::None;
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

bool MBPLogFile::IsOpen() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_writer != Writer::None;
}

const char* MBPLogFile::levelWord(int level)
{
    switch (level) {
    case Fatal: return "FATAL ";
    case Alert: return "ALERT ";
    case Critical: return "CRIT  ";
    case Error: return "ERROR ";
    case Warn: return "WARN  ";
    case Notice: return "NOTICE";
    case Info: return "INFO  ";
    case Debug: return "DEBUG ";
    default: return "UNKNOWN";
    }
}

bool MBPLogFile::accepts(int level) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_writer != Writer::None && level <= m_threshold;
}

int MBPLogFile::Log(MBPLogFile* log, const char* file, int line, int level, const char* format, ...)
{
    if (!log || !format || !log->accepts(level))
        return 0;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = formatMessage(format, arguments);
    va_end(arguments);
    const std::string location = std::string(" [") + mbpBaseName(file) + ":" + std::to_string(line) + "]";
    log->write(level, message.c_str(), location.c_str());
    return 0;
}

int MBPLogFile::LogRaw(MBPLogFile* log, int level, const char* format, ...)
{
    if (!log || !format || !log->accepts(level))
        return 0;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = formatMessage(format, arguments);
    va_end(arguments);
    log->write(level, message.c_str(), "");
    return 0;
}

void MBPLogFile::write(int level, const char* message, const char* location)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    FILE* out = m_writer == Writer::File ? m_file : m_writer == Writer::StdErr ? stderr : nullptr;
    if (!out)
        return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const int millis =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local {};
    localtime_r(&seconds, &local);
    std::fprintf(out, "%02hd:%02hd:%02hd.%03hd %s| %s%s\n", short(local.tm_hour), short(local.tm_min),
                 short(local.tm_sec), short(millis), levelWord(level), message, location);
    std::fflush(out);
}
