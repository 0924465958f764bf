#include "calendar_service/service/PrettyFileHandler.h"

#include <lol/PrivateFile.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>

namespace calendar_service {

namespace {

const char* const kStatusRule = "Status:\t------------------------------------------------";
const char* const kStartLine = "====== Start of New Log ======";

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// Byte for byte; the target is created or emptied, readable by its user alone like the log.
// Nothing is reported.
void copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    const std::unique_ptr<std::ofstream> out = lol::openPrivateLogFile(to, false);
    if (in && out)
        *out << in.rdbuf();
}

// Bytes in the file; -1 when it cannot be opened.
std::int64_t fileSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return -1;
    return static_cast<std::int64_t>(file.tellg());
}

} // namespace

PrettyFileHandler::PrettyFileHandler(std::unique_ptr<std::ostream> stream, std::string path, int backupCount,
                                     std::int64_t maxSize)
    : FileHandler(std::move(stream)), m_maxSize(maxSize), m_backupCount(backupCount), m_path(std::move(path))
{
    const std::size_t separator = m_path.find_last_of("/\\");
    m_directory = separator == std::string::npos ? "." : m_path.substr(0, separator);
    const std::string file = separator == std::string::npos ? m_path : m_path.substr(separator + 1);
    const std::size_t dot = file.rfind('.');
    m_baseName = dot == std::string::npos ? file : file.substr(0, dot);
    m_extension = dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

const char* PrettyFileHandler::levelTag(int level)
{
    static const char* const tags[] = {"[EMER]", "[ALRT]", "[CRIT]", "[ERRO]", "[WARN]", "[NOTI]", "[INFO]", "[DEUG]"};
    return level >= 0 && level <= 7 ? tags[level] : "Unknown";
}

std::string PrettyFileHandler::backupName(int index) const
{
    std::string name = m_directory + "/" + m_baseName + "_" + std::to_string(index);
    if (!m_extension.empty())
        name += "." + m_extension;
    return name;
}

void PrettyFileHandler::write(int level, const std::string& message, const lol::TimePoint& time)
{
    rotateIfNeeded();
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
    const std::int64_t seconds = ticks / 10'000'000;
    const std::int64_t t = ticks / 10'000;
    const std::int64_t milliseconds = t - (t / 1000) * 1000;

    const std::time_t clock = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&clock, &local);
    char stamp[64] = {};
    std::strftime(stamp, sizeof stamp, " %F %T.", &local);

    m_line.str(std::string());
    m_line.clear();
    m_line << levelTag(level) << stamp << std::setw(3) << std::setfill('0') << milliseconds << ' ' << message;
    writeLine(m_line.str());
}

void PrettyFileHandler::closeFile()
{
    if (auto* file = dynamic_cast<std::ofstream*>(m_stream.get()))
        file->close();
}

void PrettyFileHandler::rotateIfNeeded()
{
    if (m_maxSize <= 0)
        return;
    if (fileSize(m_path) <= m_maxSize)
        return;
    if (m_backupCount <= 0) {
        if (m_stream)
            m_stream->flush();
        closeFile();
        m_stream = lol::openPrivateLogFile(m_path, false);
        writeLine(kStartLine);
        return;
    }
    for (int i = m_backupCount; i >= 2; --i) {
        if (!fileExists(backupName(i - 1)))
            continue;
        if (fileExists(backupName(i)))
            std::remove(backupName(i).c_str());
        copyFile(backupName(i - 1), backupName(i));
    }
    if (m_stream && m_stream->good()) {
        *m_stream << kStatusRule << '\n';
        m_stream->flush();
    }
    m_line.str(std::string());
    m_line.clear();
    m_line << "Status:\tMaximum file size reached (" << m_maxSize / 1024 << " kB).";
    writeLine(m_line.str());
    closeFile();
    if (fileExists(backupName(1)))
        std::remove(backupName(1).c_str());
    copyFile(m_path, backupName(1));
    m_stream = lol::openPrivateLogFile(m_path, false);
    if (m_stream->good()) {
        *m_stream << kStartLine << '\n';
        m_stream->flush();
    }
}

std::unique_ptr<PrettyFileHandler> makePrettyFileHandler(const std::string& path, int backupCount,
                                                         std::int64_t maxSize, bool append)
{
    auto stream = lol::openPrivateLogFile(path, append);
    if (!stream || !stream->good())
        return nullptr;
    auto handler = std::make_unique<PrettyFileHandler>(std::move(stream), path, backupCount, maxSize);
    // The backups an older version left readable are set now, not only at the next rotation.
    for (int i = 1; i <= backupCount; ++i)
        lol::makeFilePrivate(handler->backupName(i));
    return handler;
}

} // namespace calendar_service
