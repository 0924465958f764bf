#pragma once

#include <rawhid/Logger.h>

#include <memory>
#include <string>

namespace audioloopback {

class Logger;

// Lets the raw HID library log through the loopback's logger: each operation goes to the same
// operation of the target with "[" + name + "] " before the message.
class RawHIDLoggerAdapter : public rawhid::Logger {
public:
    RawHIDLoggerAdapter(const std::string& name, std::shared_ptr<audioloopback::Logger> target);

    void debug(const std::string& message) override;
    void trace(const char* file, int line, const char* function, const std::string& message) override;
    void info(const std::string& message) override;
    void warning(const std::string& message) override;
    void alert(const std::string& message) override;
    void error(const std::string& message) override;
    void critical(const std::string& message) override;
    void test(const std::string& message) override;

private:
    const std::string m_prefix;
    std::shared_ptr<audioloopback::Logger> m_target;
};

} // namespace audioloopback
