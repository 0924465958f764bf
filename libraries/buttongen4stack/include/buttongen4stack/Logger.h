#pragma once

#include <rawhid/Logger.h>

#include <memory>
#include <string>

namespace buttongen4stack {

// Where the layers of a stack write; the creator of a stack supplies it. Called from every thread
// of the stack at once. No layer writes key material or payload bytes to it.
class Logger {
public:
    virtual ~Logger() = default;
    virtual void debug(const std::string& message) = 0;
    virtual void trace(const char* file, int line, const char* function, const std::string& message) = 0;
    virtual void info(const std::string& message) = 0;
    virtual void warning(const std::string& message) = 0;
    virtual void alert(const std::string& message) = 0;
    virtual void error(const std::string& message) = 0;
    virtual void critical(const std::string& message) = 0;
    virtual void test(const std::string& message) = 0;
};

class NullLogger : public Logger {
public:
    void debug(const std::string&) override {}
    void trace(const char*, int, const char*, const std::string&) override {}
    void info(const std::string&) override {}
    void warning(const std::string&) override {}
    void alert(const std::string&) override {}
    void error(const std::string&) override {}
    void critical(const std::string&) override {}
    void test(const std::string&) override {}
};

// Lets the raw HID connection log into a stack logger, each line after "[<tag>] ".
class RawHIDLoggerAdapter : public rawhid::Logger {
public:
    RawHIDLoggerAdapter(const std::string& tag, std::shared_ptr<buttongen4stack::Logger> target);
    void debug(const std::string& message) override;
    void trace(const char* file, int line, const char* function, const std::string& message) override;
    void info(const std::string& message) override;
    void warning(const std::string& message) override;
    void alert(const std::string& message) override;
    void error(const std::string& message) override;
    void critical(const std::string& message) override;
    void test(const std::string& message) override;

private:
    std::string m_prefix;
    std::shared_ptr<buttongen4stack::Logger> m_target;
};

// The process-wide stack logger; also receives the osa trace lines of the C libraries as
// "[bg4stack:osa] " + line (level 1 debug, 3 warning, 4 error, else info). Meant to be called
// once at start-up, before the libraries trace.
void setLogger(std::shared_ptr<Logger> logger);

} // namespace buttongen4stack
