/*
 * Writes log lines to one file and, before a line is added, checks whether the file has passed its
 * size limit. When it has, the numbered copies move up by one, the current contents are copied to
 * number 1 and the file itself is emptied in place. The constructor splits the path once, and the
 * backup names are built from those pieces. It also registers a second descriptor of the same path
 * for signal-time lines, which the destructor withdraws. The offset those lines need for local
 * time is passed on whenever the cached second changes.
 */
#include "lol/handlers/RotatingFileHandler.h"

#include "lol/PrivateFile.h"
#include "lol/SignalSafeLine.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lol::Handlers {

namespace {

const char kStartLine[] = "====== Start of New Log ======";

// Gives -1 when the file cannot be examined; that is below any positive limit, so a missing file
// starts no rotation.
std::int64_t fileSize(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    return static_cast<std::int64_t>(info.st_size);
}

bool isReadable(const std::string& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

// The copy is set to 0600 too: a backup of an older version may have had the umask's mode.
void copyFile(const std::string& source, const std::string& target)
{
    std::error_code error;
    // With the error code overload a failed copy does not throw into the caller that only wanted
    // to log a line.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, error);
    if (!error)
        makeFilePrivate(target);
}

} // namespace

RotatingFileHandler::RotatingFileHandler(std::unique_ptr<std::ostream> stream, std::string path, int backupCount,
                                         std::int64_t maxBytes)
    : FileHandler(std::move(stream)), m_path(std::move(path)), m_backupCount(backupCount), m_maxBytes(maxBytes)
{
    const auto lastSeparator = m_path.find_last_of("/\\");
    const std::string fileName = lastSeparator == std::string::npos ? m_path : m_path.substr(lastSeparator + 1);
    m_directory = lastSeparator == std::string::npos ? "." : m_path.substr(0, lastSeparator);
    const auto lastDot = fileName.find_last_of('.');
    // A dot counts only with text after it: "archive.tar.gz" splits into "archive.tar" and "gz",
    // while "app." keeps its dot in the base name and has no extension.
    if (lastDot != std::string::npos && lastDot + 1 < fileName.size()) {
        m_extension = fileName.substr(lastDot + 1);
        m_baseName = fileName.substr(0, lastDot);
    } else {
        m_baseName = fileName;
    }
    // The same file once more, for a line written from a signal handler; appending, it stays right
    // through every rotation (the file is truncated in place, never replaced).
    m_signalSafeFd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (m_signalSafeFd >= 0) {
        const std::time_t now = std::time(nullptr);
        std::tm fields{};
        localtime_r(&now, &fields);
        // Set already here, so a signal-time line that comes before the first ordinary write shows
        // local time too.
        setSignalSafeUtcOffset(fields.tm_gmtoff);
        addSignalSafeOutput(m_signalSafeFd, LineLayout::File);
    }
}

RotatingFileHandler::~RotatingFileHandler()
{
    if (m_signalSafeFd >= 0) {
        // Withdrawn before the close: the system may give the same number to the next file opened,
        // and a signal-time line would then land there.
        removeSignalSafeOutput(m_signalSafeFd);
        ::close(m_signalSafeFd);
    }
}

std::string RotatingFileHandler::backupName(const std::string& directory, const std::string& baseName,
                                            const std::string& extension, int index)
{
    std::string name = directory.empty() ? std::string(".") : directory;
    name += '/';
    name += baseName;
    name += '_';
    name += std::to_string(index);
    if (!extension.empty()) {
        name += '.';
        name += extension;
    }
    return name;
}

std::string RotatingFileHandler::backupName(int index) const
{
    return backupName(m_directory, m_baseName, m_extension, index);
}

void RotatingFileHandler::rotateIfNeeded()
{
    // A limit of zero or less turns rotation off.
    if (m_maxBytes <= 0)
        return;
    // The size is taken before the new line is added, so the line that passes the limit stays in
    // the old file and the next write rotates.
    if (fileSize(m_path) <= m_maxBytes)
        return;

    if (m_backupCount >= 1) {
        // Highest number first, so that a copy is passed on before it is overwritten: with 3
        // backups, 2 goes to 3, then 1 to 2, and the old 3 is lost.
        for (int i = m_backupCount; i >= 2; --i) {
            const std::string source = backupName(i - 1);
            if (isReadable(source))
                copyFile(source, backupName(i));
        }
        // Written before the copy, so the closing note ends up in backup 1.
        writeLine("Status:\t" + std::string(48, '-'));
        writeLine("Status:\tMaximum file size reached (" + std::to_string(m_maxBytes / 1024) + " kB).");
        // Closing the stream writes out what it still buffers; the copy would miss that otherwise.
        m_stream.reset();
        copyFile(m_path, backupName(1));
    } else {
        if (m_stream)
            m_stream->flush();
        m_stream.reset();
    }
    m_stream = openPrivateLogFile(m_path, false);
    writeLine(kStartLine);
}

void RotatingFileHandler::write(int level, const std::string& message, const TimePoint& time)
{
    rotateIfNeeded();

    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::int64_t second = sinceEpoch / 1000;
    std::int64_t millis = sinceEpoch % 1000;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 ms gives second 0 and
    // millis -1, corrected to second -1 and millis 999.
    if (millis < 0) {
        second -= 1;
        millis += 1000;
    }
    // The calendar conversion runs only when the second differs from that of the previous line.
    if (second != m_cachedSecond) {
        const std::time_t t = static_cast<std::time_t>(second);
        std::tm fields{};
        localtime_r(&t, &fields);
        setSignalSafeUtcOffset(fields.tm_gmtoff);
        std::strftime(m_cachedStamp, sizeof m_cachedStamp, " %F %T.", &fields);
        m_cachedSecond = second;
    }

    m_line.str(std::string());
    m_line.clear();
    // The stamp starts with a space, hence two spaces after the first colon. The width holds for
    // the next output only, so 42 becomes "042" and the message is not padded.
    m_line << levelName(level) << "\t: " << m_cachedStamp << std::setw(3) << std::setfill('0') << millis << "\t: "
           << message;
    writeLine(m_line.str());
}

} // namespace lol::Handlers
