#pragma once

#include <string>
#include <utility>
#include <vector>

namespace crashhandler {

// Log lines of one crash, collected while the crash is handled and written through the logging
// library at the end, so that the work never waits on the logging lock.
class CrashLog {
public:
    void add(int level, std::string text) { m_lines.emplace_back(level, std::move(text)); }
    void info(std::string text) { add(6, std::move(text)); }
    void error(std::string text) { add(3, std::move(text)); }
    // Writes and forgets the collected lines.
    void flush();

    // A path as a quoted stream output writes it: in double quotes, with " and \ escaped.
    static std::string quoted(const std::string& path);

private:
    std::vector<std::pair<int, std::string>> m_lines;
};

} // namespace crashhandler
