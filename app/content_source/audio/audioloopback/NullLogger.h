#pragma once

#include "content_source/audio/audioloopback/Logger.h"

namespace audioloopback {

// Drops everything.
class NullLogger : public Logger {
public:
    void logDebug(const std::string&) override {}
    void logDebugAt(const char*, int, const char*, const std::string&) override {}
    void logInfo(const std::string&) override {}
    void logWarning(const std::string&) override {}
    void logAlert(const std::string&) override {}
    void logError(const std::string&) override {}
    void logCritical(const std::string&) override {}
    void logTrace(const std::string&) override {}
};

} // namespace audioloopback
