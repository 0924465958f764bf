/*
 * Declares the handler that prints messages to standard output; withTime decides whether lines
 * carry the time.
 */
#pragma once

#include "lol/LogHandler.h"

namespace lol::Handlers {

class ConsoleHandler : public LogHandler {
public:
    explicit ConsoleHandler(bool withTime) : m_withTime(withTime) {}
    void write(int level, const std::string& message, const TimePoint& time) override;

private:
    bool m_withTime;
};

} // namespace lol::Handlers
