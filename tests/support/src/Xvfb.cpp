#include "testsupport/Xvfb.h"

#include "DisplaySockets.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Above the low numbers a desktop session or a person's own servers use, below those of
// XorgDummy (200 up).
constexpr int kFirstNumber = 100, kEndNumber = 200;

} // namespace

Xvfb::Xvfb(const std::string& screen)
{
    // The server gets a number this process has claimed (a lock file, as X servers keep) and that
    // nothing else holds: a server binding a number removes the socket file already there, and one
    // in a network namespace of its own would take over the socket file of a server outside. Servers
    // starting side by side can also spoil each other's compiled keymap ("XKB: Failed to compile
    // keymap") and end at once: a start that ended is made again, on the next free number, up to
    // three times.
    int ended = 0;
    for (int number = kFirstNumber; number < kEndNumber && m_pid < 0 && ended < 3; ++number) {
        if (!detail::displayLooksFree(number) || !detail::claimDisplay(number))
            continue;
        if (!start(number, screen)) {
            detail::releaseDisplay(number);
            ++ended;
        }
    }
}

bool Xvfb::start(int number, const std::string& screen)
{
    // -displayfd: the server writes its number once it accepts connections (and keeps no lock file
    // of its own: the claim is this process's). On a busy machine that can take long: the wait ends
    // on that line or on the server's end, with a deadline far above a quiet machine's second.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return false;
    const std::string display = ":" + std::to_string(number);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        const int fd = pipeFds[1] == 10 ? 10 : ::dup2(pipeFds[1], 10);
        ::fcntl(fd, F_SETFD, 0); // kept open across exec
        // -noreset: the server must not regenerate when its last client leaves, or a test's next
        // connection can arrive in the middle of the reset and fail.
        ::execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", "10", "-screen", "0", screen.c_str(), "-nolisten",
                 "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 200);
        if (ready > 0) {
            char buf[32];
            const ssize_t n = ::read(pipeFds[0], buf, sizeof(buf));
            if (n <= 0)
                break; // the server ended (or closed the descriptor) without a number
            line.append(buf, size_t(n));
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
    }
    ::close(pipeFds[0]);
    // The line alone is not enough: a server that ended right after writing it is started again.
    const bool announced = line == std::to_string(number) + "\n";
    const bool reachable = announced && detail::acceptsConnections(number);
    if (::waitpid(pid, nullptr, WNOHANG) == pid)
        return false; // ended (and reaped)
    if (reachable) {
        m_pid = pid;
        m_number = number;
        return true;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

Xvfb::~Xvfb()
{
    if (m_pid > 0) {
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        ::waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
        detail::releaseDisplay(m_number);
    }
}

void Xvfb::exportDisplay()
{
    m_exported.set("DISPLAY", display());
}

} // namespace testsupport
