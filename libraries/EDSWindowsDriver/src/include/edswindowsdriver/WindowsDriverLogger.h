#pragma once

#include <string>

namespace windowsdriver::logging {

class Logger {
public:
    virtual ~Logger() = default;
    virtual void info(const std::string& message) = 0;
    virtual void debug(const char* file, int line, const char* function, const std::string& message) = 0;
    virtual void warning(const std::string& message) = 0;
    virtual void error(const std::string& message) = 0;
};

// Writes through the client's log: info at Info, warning at Warning, error at Error, debug at Debug as
// "<file>:<line> [<class>::<method>] <message>", class and method taken from the function signature.
class LoggerImpl : public Logger {
public:
    void info(const std::string& message) override;
    void debug(const char* file, int line, const char* function, const std::string& message) override;
    void warning(const std::string& message) override;
    void error(const std::string& message) override;

    // "<class>::<method>" of a signature such as "bool ns::Class::method(int)"; the signature itself
    // (and an empty method) when it does not match.
    static std::string classAndMethod(const std::string& signature);
};

} // namespace windowsdriver::logging
