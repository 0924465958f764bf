#pragma once

#include "lol/Levels.h"

#include <memory>
#include <string>

namespace lol {

// A sink that turns one message into one line of output.
// write() may be called from any thread; handlers that are not wrapped in a
// ThreadSafeHandler must cope with that themselves. write() must never log.
class LogHandler {
public:
    virtual ~LogHandler() = default;
    virtual void write(int level, const std::string& message, const TimePoint& time) = 0;
};

using LogHandlerPtr = std::unique_ptr<LogHandler>;

} // namespace lol
