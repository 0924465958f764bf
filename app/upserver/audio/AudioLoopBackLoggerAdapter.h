#pragma once

#include "content_source/audio/audioloopback/Logger.h"

#include <string>

namespace upserver {

// The loopback library's messages in the client log, each with "[" + name + "] " in front: debug
// and located debug at 7, info 6, warning 4, alert 1, error 3, critical 2, trace 8.
class AudioLoopBackLoggerAdapter : public audioloopback::Logger {
public:
    explicit AudioLoopBackLoggerAdapter(const std::string& name);

    void logDebug(const std::string& message) override;
    void logDebugAt(const char* file, int line, const char* function, const std::string& message) override;
    void logInfo(const std::string& message) override;
    void logWarning(const std::string& message) override;
    void logAlert(const std::string& message) override;
    void logError(const std::string& message) override;
    void logCritical(const std::string& message) override;
    void logTrace(const std::string& message) override;

private:
    const std::string prefix;
};

} // namespace upserver
