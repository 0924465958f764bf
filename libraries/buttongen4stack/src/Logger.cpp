#include "buttongen4stack/Logger.h"

#include <osa/trace.h>

#include <atomic>

namespace buttongen4stack {

RawHIDLoggerAdapter::RawHIDLoggerAdapter(const std::string& tag, std::shared_ptr<buttongen4stack::Logger> target)
    : m_prefix("[" + tag + "] ")
    , m_target(std::move(target))
{
}

void RawHIDLoggerAdapter::debug(const std::string& message) { m_target->debug(m_prefix + message); }
void RawHIDLoggerAdapter::trace(const char* file, int line, const char* function, const std::string& message)
{
    m_target->trace(file, line, function, m_prefix + message);
}
void RawHIDLoggerAdapter::info(const std::string& message) { m_target->info(m_prefix + message); }
void RawHIDLoggerAdapter::warning(const std::string& message) { m_target->warning(m_prefix + message); }
void RawHIDLoggerAdapter::alert(const std::string& message) { m_target->alert(m_prefix + message); }
void RawHIDLoggerAdapter::error(const std::string& message) { m_target->error(m_prefix + message); }
void RawHIDLoggerAdapter::critical(const std::string& message) { m_target->critical(m_prefix + message); }
void RawHIDLoggerAdapter::test(const std::string& message) { m_target->test(m_prefix + message); }

namespace {

std::shared_ptr<Logger> g_logger;

bool traceBridge(int32_t level, const char* line)
{
    std::shared_ptr<Logger> logger = std::atomic_load(&g_logger);
    if (!logger)
        return true;
    const std::string text = std::string("[bg4stack:osa] ") + (line ? line : "");
    switch (level) {
    case 1: logger->debug(text); break;
    case 3: logger->warning(text); break;
    case 4: logger->error(text); break;
    default: logger->info(text); break;
    }
    return true;
}

} // namespace

void setLogger(std::shared_ptr<Logger> logger)
{
    std::atomic_store(&g_logger, std::move(logger));
    osa_setTraceCallback(traceBridge);
}

} // namespace buttongen4stack
