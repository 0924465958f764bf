#pragma once

#include "testsupport/ScopedEnv.h"

#include <string>

namespace testsupport {

// A private X server for one test: starts `Xvfb :<n> -displayfd ... -screen 0 <screen> -nolisten tcp`
// on a display number this process claimed with a lock file and that no other server holds, waits
// until it accepts connections and kills it on destruction. Tests that need X use this, never the
// host's display.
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
    // DISPLAY goes back to its earlier value when the server ends: a later test of the same program
    // must not reach whichever server takes the number next (nor lose its connection when that one
    // ends).
    void exportDisplay();

private:
    bool start(int number, const std::string& screen);

    int m_number = -1;
    ScopedEnv m_exported; // destroyed after the server is ended
    long m_pid = -1;
};

} // namespace testsupport
