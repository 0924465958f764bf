#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ultrasound {

// A program this process started as its own child, so that its process id stays its own until it
// is reaped here: signals sent through this object can never reach another process. Destruction
// ends the program (see end) and reaps it.
//
// Threads: any; the reap state is guarded, and no signal is sent once the child was reaped.
class HelperProcess {
public:
    // How long end() waits after SIGTERM before it sends SIGKILL.
    static constexpr int kTerminateGraceMs = 2000;

    // Starts program (searched in PATH when it holds no slash) with arguments, no shell; the
    // child gets default signal handling and an empty signal mask. nullptr when it cannot start.
    static std::unique_ptr<HelperProcess> start(const std::string& program, const std::vector<std::string>& arguments);

    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    long pid() const { return static_cast<long>(m_pid); }
    // Whether the program has ended (reaping it when it just did).
    bool hasEnded();
    // Gives the program graceMs to end by itself, then SIGTERM and kTerminateGraceMs more, then
    // SIGKILL; returns once it has ended and was reaped.
    void end(int graceMs);

private:
    explicit HelperProcess(pid_t pid) : m_pid(pid) {}
    bool reap(int options);
    bool waitEnded(int ms);
    void signal(int number);

    const pid_t m_pid;
    std::mutex m_lock;
    bool m_reaped = false;
};

} // namespace ultrasound
