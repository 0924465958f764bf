#pragma once

#include "lol/LogHandler.h"

#include <memory>
#include <ostream>

namespace lol::Handlers {

class FileHandler : public LogHandler {
public:
    explicit FileHandler(std::unique_ptr<std::ostream> stream) : m_stream(std::move(stream)) {}
    void write(int level, const std::string& message, const TimePoint& time) override;

protected:
    // Writes text and an end of line, flushed, when the stream exists and is good.
    void writeLine(const std::string& text);

    std::unique_ptr<std::ostream> m_stream;
};

} // namespace lol::Handlers
