#pragma once

#include "lol/LogHandler.h"

namespace lol::Handlers {

// All instances share one process-wide, non-recursive mutex: at most one wrapped write runs
// at a time in the whole process.
class ThreadSafeHandler : public LogHandler {
public:
    explicit ThreadSafeHandler(LogHandlerPtr inner) : m_inner(std::move(inner)) {}
    void write(int level, const std::string& message, const TimePoint& time) override;

private:
    LogHandlerPtr m_inner;
};

} // namespace lol::Handlers
