#pragma once

#include <lol/LogHandler.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Collects what reaches a handler; shared state so that a test keeps a view after handing
// the handler's ownership to a logger or to the process-wide list.
struct Recorded {
    int level;
    std::string message;
};

class RecordingHandler : public lol::LogHandler {
public:
    struct Sink {
        std::mutex mutex;
        std::vector<Recorded> lines;
        std::vector<std::string>* order = nullptr; // optional shared call order
        std::string name;

        std::vector<Recorded> take()
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto out = std::move(lines);
            lines.clear();
            return out;
        }
    };

    explicit RecordingHandler(std::shared_ptr<Sink> sink) : m_sink(std::move(sink)) {}

    void write(int level, const std::string& message, const lol::TimePoint&) override
    {
        std::lock_guard<std::mutex> lock(m_sink->mutex);
        m_sink->lines.push_back({level, message});
        if (m_sink->order)
            m_sink->order->push_back(m_sink->name);
    }

private:
    std::shared_ptr<Sink> m_sink;
};
