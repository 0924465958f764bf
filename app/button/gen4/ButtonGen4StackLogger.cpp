#include "button/gen4/ButtonGen4StackLogger.h"

#include <lol/lol.h>

#include <memory>

namespace donglecontroller {
namespace {
// Touched by main's thread only.
int g_installCount = 0;
} // namespace

ButtonGen4StackLoggerAdapter::ButtonGen4StackLoggerAdapter(const std::string& name) : prefix_("[" + name + "] ") {}

void ButtonGen4StackLoggerAdapter::debug(const std::string& message) { lol::LogRecord(lol::Debug) << prefix_ << message; }

void ButtonGen4StackLoggerAdapter::trace(const char* file, int line, const char* function, const std::string& message)
{
    lol::LogRecord(lol::Debug) << prefix_ << message << " (" << (function ? function : "") << " at "
                               << (file ? file : "") << ":" << line << ")";
}

void ButtonGen4StackLoggerAdapter::info(const std::string& message) { lol::LogRecord(lol::Info) << prefix_ << message; }

void ButtonGen4StackLoggerAdapter::warning(const std::string& message)
{
    lol::LogRecord(lol::Warning) << prefix_ << message;
}

void ButtonGen4StackLoggerAdapter::alert(const std::string& message) { lol::LogRecord(lol::Alert) << prefix_ << message; }

void ButtonGen4StackLoggerAdapter::error(const std::string& message) { lol::LogRecord(lol::Error) << prefix_ << message; }

void ButtonGen4StackLoggerAdapter::critical(const std::string& message)
{
    lol::LogRecord(lol::Critical) << prefix_ << message;
}

void ButtonGen4StackLoggerAdapter::test(const std::string& message)
{
    lol::LogRecord(lol::Diagnostic) << prefix_ << "Test: " << message;
}

void installButtonGen4StackLogger()
{
    if (g_installCount != 0)
        return;
    g_installCount = 1;
    buttongen4stack::setLogger(std::make_shared<ButtonGen4StackLoggerAdapter>());
}

void releaseButtonGen4StackLogger() { --g_installCount; }

int buttonGen4StackLoggerInstallCount() { return g_installCount; }

} // namespace donglecontroller
