#pragma once

#include <zkt/liblogging/logger_base.h>

#include <functional>
#include <mutex>
#include <string>

namespace bunita::generic {

using LogCallback = std::function<void(const std::string&)>;

// The engine's logger: writes each drained message as "BUNITA - " + text to the host's
// callback, or to standard output with "BUNITA (Fallback log!): " when none is set (or while
// setCallback holds the output lock).
class Logger : public zkt::frameworks::logging::LoggerBase {
public:
    Logger();
    ~Logger() override;

    void setCallback(LogCallback callback);
    void writeMessage(const char* text) override;

private:
    LogCallback m_callback;
    std::mutex m_outputMutex;
    std::string m_line;
};

} // namespace bunita::generic

namespace bunita {

// The standalone logger when one is installed, else the running engine's; else
// std::runtime_error "Bunita Factory not initialized!". Not cached by callers.
generic::Logger& getLogger();
// A fresh standalone logger (the calling thread registered with it); destroys a previous one.
void installStandaloneLogger();
void removeStandaloneLogger();
void setLogCallback(generic::LogCallback callback);
// Registers the calling thread when needed, then drains.
void processLogMessages();

namespace generic {
// The engine factory's logger (null when no engine runs); set by the factory.
void setFactoryLogger(Logger* logger);
} // namespace generic

} // namespace bunita
