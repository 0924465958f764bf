#pragma once

#include "lol/handlers/FileHandler.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace lol::Handlers {

// Writes "Level\t:  YYYY-MM-DD hh:mm:ss.mmm\t: message" lines (local time) to the file at
// `path`. Before every line the file is measured; when it exceeds maxBytes (> 0) the backups
// shift up (path_1 -> path_2 ...), the current file gets two status lines and is copied to
// backup 1, and the path is truncated and starts with "====== Start of New Log ======".
// The file is also open for lol::writeSignalSafeLine (appending) while the handler lives.
class RotatingFileHandler : public FileHandler {
public:
    RotatingFileHandler(std::unique_ptr<std::ostream> stream, std::string path, int backupCount,
                        std::int64_t maxBytes);
    ~RotatingFileHandler() override;

    void write(int level, const std::string& message, const TimePoint& time) override;
    void rotateIfNeeded();

    static std::string backupName(const std::string& directory, const std::string& baseName,
                                  const std::string& extension, int index);

    const std::string& directory() const { return m_directory; }
    const std::string& baseName() const { return m_baseName; }
    const std::string& extension() const { return m_extension; }

private:
    std::string backupName(int index) const;

    std::string m_path;
    int m_backupCount;
    std::int64_t m_maxBytes;
    std::string m_directory;
    std::string m_baseName;
    std::string m_extension;
    std::ostringstream m_line;
    // Local calendar time of the last second seen, so localtime runs once per second.
    std::int64_t m_cachedSecond = INT64_MIN;
    char m_cachedStamp[32] = {};
    int m_signalSafeFd = -1;
};

} // namespace lol::Handlers
