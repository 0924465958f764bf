#pragma once

// Records every log line of the test process from the moment it is first used (one global handler,
// installed once, which also lowers the process-wide level to Debug); tests clear it and read the
// lines that contain a text.
#include <lol/LogHandler.h>
#include <lol/Logger.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    static LogCapture& instance()
    {
        static LogCapture* capture = [] {
            auto* c = new LogCapture;
            lol::setMaxLogLevel(lol::Debug);
            lol::addGlobalHandler(std::make_unique<Handler>(c));
            return c;
        }();
        return *capture;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }
    std::vector<std::pair<int, std::string>> matching(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::pair<int, std::string>> out;
        for (const auto& line : lines)
            if (line.second.find(text) != std::string::npos)
                out.push_back(line);
        return out;
    }
    int count(const std::string& text) { return int(matching(text).size()); }

private:
    struct Handler : lol::LogHandler {
        explicit Handler(LogCapture* c) : capture(c) {}
        void write(int level, const std::string& message, const lol::TimePoint&) override
        {
            std::lock_guard<std::mutex> lock(capture->mutex);
            capture->lines.emplace_back(level, message);
        }
        LogCapture* capture;
    };
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> lines;
};

} // namespace testsupport
