#pragma once

#include <lol/LogHandler.h>
#include <lol/Logger.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Lines written through this thread's logger, kept for the test that asks.
struct LogCapture {
    using Line = std::pair<int, std::string>;

    static std::vector<Line>& lines()
    {
        static std::vector<Line>* captured = install();
        return *captured;
    }

private:
    class Handler : public lol::LogHandler {
    public:
        explicit Handler(std::vector<Line>* lines) : m_lines(lines) {}
        void write(int level, const std::string& message, const lol::TimePoint&) override
        {
            m_lines->emplace_back(level, message);
        }

    private:
        std::vector<Line>* m_lines;
    };

    static std::vector<Line>* install()
    {
        auto* captured = new std::vector<Line>;
        lol::setMaxLogLevel(7);
        lol::getThreadLogger().addHandler(std::make_unique<Handler>(captured));
        return captured;
    }
};
