#pragma once

#include "lol/LogHandler.h"

namespace lol::Handlers {

// Safe to call from several threads at once: each line is written with one insertion.
class SyslogHandler : public LogHandler {
public:
    void write(int level, const std::string& message, const TimePoint& time) override;
};

} // namespace lol::Handlers
