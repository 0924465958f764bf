#pragma once

// The person at the GNOME test desktop's "Screen Share" dialog while a portal session of the share
// bench starts: tests/support/gnome/dialog.py share (the first monitor), started when the bench
// names it in SHARE_BENCH_DIALOG (the GNOME rows; sway's portal needs nobody). It looks at the
// screen through a cast of its own, so it is ended once the session runs (a later session may be
// restored without a dialog, and it would wait for one while the bench measures). `uncover(true)`
// while it answers: the bench's screen-sized window would hide the dialog from it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(bool)> uncover = {}) : m_uncover(std::move(uncover))
    {
        const char* helper = std::getenv("SHARE_BENCH_DIALOG");
        if (!helper || !*helper)
            return;
        if (m_uncover)
            m_uncover(true);
        const char* work = std::getenv("RIG_WORK");
        const std::string log = std::string(work ? work : "/tmp") + "/dialog-answer.log";
        m_pid = fork();
        if (m_pid == 0) {
            if (FILE* out = std::freopen(log.c_str(), "a", stdout))
                dup2(fileno(out), 2);
            execl("/usr/bin/python3", "python3", helper, "share", "--seconds", "90", nullptr);
            _exit(127);
        }
    }
    ~DialogAnswer() { finish(); }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;

    void finish()
    {
        if (m_pid <= 0)
            return;
        if (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = 0;
        if (m_uncover)
            m_uncover(false);
    }

private:
    std::function<void(bool)> m_uncover;
    pid_t m_pid = 0;
};
