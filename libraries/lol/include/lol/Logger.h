#pragma once

#include "lol/LogHandler.h"

#include <sstream>
#include <string>
#include <vector>

namespace lol {

class UnifiedLogger {
public:
    virtual ~UnifiedLogger() = default;
    virtual void log(const std::string& message, int level) = 0;
    virtual std::ostringstream& stream() = 0;
    virtual void flush(int level) = 0;
    virtual void addHandler(LogHandlerPtr handler) = 0;
};

// One logger per thread (getThreadLogger) or owned by an object with handlers of its own.
// A logger is used by one thread at a time; only the process-wide handler list is shared.
class Logger : public UnifiedLogger {
public:
    Logger();
    ~Logger() override;

    void log(const std::string& message, int level) override;
    std::ostringstream& stream() override;
    void flush(int level) override;
    void addHandler(LogHandlerPtr handler) override;

    const std::vector<LogHandlerPtr>& getHandlers() const { return m_handlers; }

    // Applies the level filter, then calls `handlers` in order and the process-wide
    // handlers newest first.
    static void dispatch(const std::string& message, int level, const TimePoint& time,
                         const std::vector<LogHandlerPtr>& handlers);

private:
    std::vector<LogHandlerPtr> m_handlers;
    std::ostringstream m_stream;
};

// The calling thread's logger, made on first use and destroyed when the thread ends.
Logger& getThreadLogger();

// True when the logger has handlers of its own or the process-wide list is not empty.
bool hasHandlers(const Logger& logger);

// Lock-free; may run while other threads log. Handlers added here live until the process ends.
void addGlobalHandler(LogHandlerPtr handler);

void setMaxLogLevel(int level);
int maxLogLevel();

// Logs a printf-style formatted message through the calling thread's logger.
void logf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace lol
