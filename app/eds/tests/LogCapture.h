#pragma once

// Collects log lines of the whole test process (a process-wide lol handler, installed once).
#include <lol/lol.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testlog {

struct Store {
    std::mutex mutex;
    std::vector<std::string> lines;
};

inline Store& store()
{
    static Store s;
    return s;
}

struct Handler : lol::LogHandler {
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(store().mutex);
        store().lines.push_back(message);
    }
};

// Returns and forgets the lines logged since the last call.
inline std::vector<std::string> take()
{
    static const bool installed = [] {
        lol::addGlobalHandler(std::make_unique<Handler>());
        return true;
    }();
    (void)installed;
    std::lock_guard<std::mutex> lock(store().mutex);
    std::vector<std::string> out;
    out.swap(store().lines);
    return out;
}

inline int count(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

} // namespace testlog
