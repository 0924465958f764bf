#include "upserver/audio/AudioLoopBackLoggerAdapter.h"

#include <lol/lol.h>

namespace upserver {

AudioLoopBackLoggerAdapter::AudioLoopBackLoggerAdapter(const std::string& name) : prefix("[" + name + "] ") {}

void AudioLoopBackLoggerAdapter::logDebug(const std::string& message)
{
    lol::LogRecord(lol::Debug) << prefix << message;
}

void AudioLoopBackLoggerAdapter::logDebugAt(const char* file, int line, const char* function, const std::string& message)
{
    lol::LogRecord(lol::Debug) << prefix << message << " (" << function << " at " << file << ":" << line << ")";
}

void AudioLoopBackLoggerAdapter::logInfo(const std::string& message)
{
    lol::LogRecord(lol::Info) << prefix << message;
}

void AudioLoopBackLoggerAdapter::logWarning(const std::string& message)
{
    lol::LogRecord(lol::Warning) << prefix << message;
}

void AudioLoopBackLoggerAdapter::logAlert(const std::string& message)
{
    lol::LogRecord(lol::Alert) << prefix << message;
}

void AudioLoopBackLoggerAdapter::logError(const std::string& message)
{
    lol::LogRecord(lol::Error) << prefix << message;
}

void AudioLoopBackLoggerAdapter::logCritical(const std::string& message)
{
    lol::LogRecord(lol::Critical) << prefix << message;
}

void AudioLoopBackLoggerAdapter::logTrace(const std::string& message)
{
    lol::LogRecord(lol::Diagnostic) << prefix << message;
}

} // namespace upserver
