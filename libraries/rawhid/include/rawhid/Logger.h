#pragma once

#include <string>

namespace rawhid {

// Where the raw HID objects report: openings and closings, failed and timed-out transfers and
// throughput. Shared between a connection and its device; called from several threads at once.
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

// Drops everything.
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

} // namespace rawhid
