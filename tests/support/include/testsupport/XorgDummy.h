#pragma once

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempDir.h"

#include <string>

namespace testsupport {

// A private real X server for one test: Xorg with the dummy video driver (no console, no input
// devices), a screen of 1920x1080 that RandR may grow up to the virtual size, on a display number
// of its own from 200 up (a number whose lock another server holds is skipped), with its
// configuration and log in a folder of its own. Needs root, Xorg and the dummy driver (available()
// says which is missing). Killed on destruction. The server says RandR may make the screen up to
// 32767x32767 whatever the virtual size, but refuses a screen larger than its video memory
// (`videoRamKb`; 4 bytes a pixel): a small one makes a server that cannot grow far enough, though it
// claims it can.
class XorgDummy {
public:
    explicit XorgDummy(int virtualWidth = 3840, int virtualHeight = 2160, int videoRamKb = 256000);
    ~XorgDummy();
    XorgDummy(const XorgDummy&) = delete;
    XorgDummy& operator=(const XorgDummy&) = delete;

    // Empty when this machine can run it, else what is missing.
    static std::string missing();

    bool isRunning() const { return m_pid > 0; }
    int number() const { return m_number; }
    std::string display() const { return ":" + std::to_string(m_number); }
    // DISPLAY goes back to its earlier value when the server ends: a later test of the same program
    // must not reach whichever server takes the number next (nor lose its connection when that one
    // ends).
    void exportDisplay();
    // The server's log folder (configuration and log); the log's text.
    std::string folder() const { return m_folder.path(); }
    std::string log() const;

private:
    bool start(int number);

    TempDir m_folder;
    int m_number = -1;
    ScopedEnv m_exported; // destroyed after the server is ended
    long m_pid = -1;
};

} // namespace testsupport
