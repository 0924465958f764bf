#pragma once

// The animator program (share_cost_animator) on a display: repaints bands of the whole screen `hz`
// times a second until the object ends. Started with posix_spawn (testsupport::spawnProcess), never
// a bare fork: the tests run many threads (capture, encoder, Qt), and a forked child of such a
// process that calls Xlib or malloc can wait forever on a lock another thread held at the fork.
#include "testsupport/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace streamingtest {

class ScreenAnimatorProcess {
public:
    ScreenAnimatorProcess(const std::string& display, int hz, int width, int height)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return;
        m_pid = testsupport::spawnProcess(testsupport::binaryDir() + "/app/upserver/streaming/share_cost_animator",
                                          {display, std::to_string(hz), std::to_string(width), std::to_string(height)},
                                          out[1], 1);
        close(out[1]);
        m_painted = out[0];
    }
    ~ScreenAnimatorProcess()
    {
        if (m_painted >= 0)
            close(m_painted);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    ScreenAnimatorProcess(const ScreenAnimatorProcess&) = delete;
    ScreenAnimatorProcess& operator=(const ScreenAnimatorProcess&) = delete;

    // Waits until the first picture is on the screen (false: the program ended or took over 20 s).
    bool waitUntilPainted()
    {
        pollfd p{m_painted, POLLIN, 0};
        char c = 0;
        return m_pid > 0 && m_painted >= 0 && poll(&p, 1, 20000) == 1 && read(m_painted, &c, 1) == 1;
    }

private:
    pid_t m_pid = -1;
    int m_painted = -1; // the program's output: a line once its first picture is on the screen
};

} // namespace streamingtest
