#pragma once

#include <string>

namespace testsupport {

// A private X server for one test: starts `Xvfb -displayfd ... -screen 0 <screen> -nolisten tcp`,
// which takes a free display number itself, waits until it accepts connections and kills it on
// destruction. Tests that need X use this, never the host's display.
class Xvfb {
public:
    explicit Xvfb(const std::string& screen = "1920x1080x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool isRunning() const { return m_pid > 0; }
    int number() const { return m_number; }
    long pid() const { return m_pid; } // the server's process (a bench reads its CPU time)
    // ":N", the value for DISPLAY.
    std::string display() const { return ":" + std::to_string(m_number); }
    // Sets DISPLAY of this process to the server (children started later inherit it).
    void exportDisplay() const;

private:
    void start(const std::string& screen);

    int m_number = -1;
    long m_pid = -1;
};

} // namespace testsupport
