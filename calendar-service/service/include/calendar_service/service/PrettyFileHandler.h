#pragma once

#include <lol/handlers/FileHandler.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace calendar_service {

// The calendar service's log file: "[TAG] YYYY-MM-DD hh:mm:ss.mmm message" in local time, rotated
// when the file has grown past the maximum size into numbered copies ("calendar_1.log", ...).
// No lock of its own: it is always installed behind lol's ThreadSafeHandler.
class PrettyFileHandler final : public lol::Handlers::FileHandler {
public:
    PrettyFileHandler(std::unique_ptr<std::ostream> stream, std::string path, int backupCount, std::int64_t maxSize);

    void write(int level, const std::string& message, const lol::TimePoint& time) override;

    // directory + "/" + base name + "_" + index + "." + extension (no "." without an extension).
    std::string backupName(int index) const;
    const std::string& directory() const { return m_directory; }
    const std::string& baseName() const { return m_baseName; }
    const std::string& extension() const { return m_extension; }

    // "[INFO]" and the other tags of the levels 0..7; "Unknown" for any other level.
    static const char* levelTag(int level);

private:
    void rotateIfNeeded();
    void closeFile();

    std::int64_t m_maxSize;
    int m_backupCount;
    std::string m_path;
    std::string m_directory;
    std::string m_baseName;
    std::string m_extension;
    std::ostringstream m_line;
};

// Opens the file for writing (appending when asked), readable by its user alone, and sets the
// backups that are there (of an older version, say) so too; null when it cannot be opened.
std::unique_ptr<PrettyFileHandler> makePrettyFileHandler(const std::string& path, int backupCount,
                                                         std::int64_t maxSize, bool append);

} // namespace calendar_service
