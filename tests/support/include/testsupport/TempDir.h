#pragma once

#include <string>

namespace testsupport {

// A fresh private folder under $TMPDIR (or /tmp), removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Whole content of a file ("" when it cannot be read).
std::string readFile(const std::string& path);
// Replaces the file's content; a rewrite always gets a later time stamp than the content it replaces.
void writeFile(const std::string& path, const std::string& content);
// The file's permission bits in octal as ls and stat show them ("600"); "none" without the file.
std::string permissionsOf(const std::string& path);

} // namespace testsupport
