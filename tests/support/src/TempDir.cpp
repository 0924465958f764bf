#include "testsupport/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <sys/stat.h>

namespace testsupport {

TempDir::TempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lumatest-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const bool existed = fs::exists(path, error);
    const fs::file_time_type before = existed ? fs::last_write_time(path, error) : fs::file_time_type();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    // A rewrite must look newer than what it replaces: readers such as QSettings notice a change
    // by time stamp and size, and two same-size writes within one clock tick would look alike.
    // Qt compares whole milliseconds.
    const auto millis = [](fs::file_time_type time) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    };
    if (existed && millis(fs::last_write_time(path, error)) <= millis(before))
        fs::last_write_time(path, fs::file_time_type(millis(before) + std::chrono::milliseconds(1)), error);
}

std::string permissionsOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return "none";
    char text[8];
    std::snprintf(text, sizeof text, "%o", unsigned(info.st_mode & 07777));
    return text;
}

} // namespace testsupport
