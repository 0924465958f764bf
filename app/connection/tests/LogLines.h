#pragma once

// Collects the log lines of the whole test process through one process-wide lol handler.
#include <lol/LogHandler.h>
#include <lol/lol.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace connectiontest {

struct LogStore {
    std::mutex mutex;
    std::vector<std::string> lines;
};

inline LogStore& logStore()
{
    static LogStore store;
    return store;
}

struct LogStoreHandler : lol::LogHandler {
    void write(int, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(logStore().mutex);
        logStore().lines.push_back(message);
    }
};

// Returns and forgets the lines logged since the last call (debug lines included).
inline std::vector<std::string> takeLines()
{
    static const bool installed = [] {
        lol::setMaxLogLevel(lol::Debug);
        lol::addGlobalHandler(std::make_unique<LogStoreHandler>());
        return true;
    }();
    (void)installed;
    std::lock_guard<std::mutex> lock(logStore().mutex);
    std::vector<std::string> out;
    out.swap(logStore().lines);
    return out;
}

inline int countContaining(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const auto& line : lines)
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

inline bool anyContains(const std::vector<std::string>& lines, const std::string& text)
{
    return countContaining(lines, text) > 0;
}

} // namespace connectiontest
