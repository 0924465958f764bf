#include "content_source/audio/audioloopback/RawHIDLoggerAdapter.h"

#include "content_source/audio/audioloopback/NullLogger.h"

namespace audioloopback {

RawHIDLoggerAdapter::RawHIDLoggerAdapter(const std::string& name, std::shared_ptr<audioloopback::Logger> target)
    : m_prefix("[" + name + "] "), m_target(target ? std::move(target) : std::make_shared<NullLogger>())
{
}

void RawHIDLoggerAdapter::debug(const std::string& message) { m_target->logDebug(m_prefix + message); }
void RawHIDLoggerAdapter::trace(const char* file, int line, const char* function, const std::string& message)
{
    m_target->logDebugAt(file, line, function, m_prefix + message);
}
void RawHIDLoggerAdapter::info(const std::string& message) { m_target->logInfo(m_prefix + message); }
void RawHIDLoggerAdapter::warning(const std::string& message) { m_target->logWarning(m_prefix + message); }
void RawHIDLoggerAdapter::alert(const std::string& message) { m_target->logAlert(m_prefix + message); }
void RawHIDLoggerAdapter::error(const std::string& message) { m_target->logError(m_prefix + message); }
void RawHIDLoggerAdapter::critical(const std::string& message) { m_target->logCritical(m_prefix + message); }
void RawHIDLoggerAdapter::test(const std::string& message) { m_target->logTrace(m_prefix + message); }

} // namespace audioloopback
