#pragma once

#include <buttongen4stack/Logger.h>

#include <string>

namespace donglecontroller {

// Lets the Gen4 transport stack log into the client's log: each operation writes one lol record on
// the calling thread's logger, at the client's level for it. Named adapters put "[name] " in front of
// every line. Holds nothing but its prefix, so any stack thread may call it at any time.
class ButtonGen4StackLoggerAdapter : public buttongen4stack::Logger {
public:
    ButtonGen4StackLoggerAdapter() = default;
    explicit ButtonGen4StackLoggerAdapter(const std::string& name);

    void debug(const std::string& message) override;                                            // Debug
    void trace(const char* file, int line, const char* function, const std::string& message) override; // Debug
    void info(const std::string& message) override;                                             // Info
    void warning(const std::string& message) override;                                          // Warning
    void alert(const std::string& message) override;                                            // Alert
    void error(const std::string& message) override;                                            // Error
    void critical(const std::string& message) override;                                         // Critical
    void test(const std::string& message) override; // level 8, "Test: " first (lol writes it at Info)

private:
    const std::string prefix_;
};

// Installs one unnamed adapter as the stack's process-wide logger when the install count is 0 (and
// sets it to 1); otherwise does nothing.
void installButtonGen4StackLogger();
// Lowers the install count by one. The installed logger stays: the stack keeps it until the process
// ends.
void releaseButtonGen4StackLogger();
int buttonGen4StackLoggerInstallCount();

// What main holds from start-up until it returns (also when it is left by an exception). Main's
// thread only.
class ButtonGen4StackLoggerGuard {
public:
    ButtonGen4StackLoggerGuard() { installButtonGen4StackLogger(); }
    ~ButtonGen4StackLoggerGuard() { releaseButtonGen4StackLogger(); }
    ButtonGen4StackLoggerGuard(const ButtonGen4StackLoggerGuard&) = delete;
    ButtonGen4StackLoggerGuard& operator=(const ButtonGen4StackLoggerGuard&) = delete;
};

} // namespace donglecontroller
