#pragma once

#include <string>

namespace audioloopback {

// Where the loopback library logs; its user writes the messages to its own log.
class Logger {
public:
    virtual ~Logger() = default;
    virtual void logDebug(const std::string& message) = 0;
    virtual void logDebugAt(const char* file, int line, const char* function, const std::string& message) = 0;
    virtual void logInfo(const std::string& message) = 0;
    virtual void logWarning(const std::string& message) = 0;
    virtual void logAlert(const std::string& message) = 0;
    virtual void logError(const std::string& message) = 0;
    virtual void logCritical(const std::string& message) = 0;
    virtual void logTrace(const std::string& message) = 0;
};

} // namespace audioloopback
