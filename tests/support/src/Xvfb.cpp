#include "testsupport/Xvfb.h"

#include "DisplaySockets.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace detail {

bool acceptsConnections(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        path.copy(address.sun_path + offset, sizeof(address.sun_path) - 1 - offset);
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
        ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

} // namespace detail

Xvfb::Xvfb(const std::string& screen)
{
    // Servers starting side by side can spoil each other's compiled keymap ("XKB: Failed to
    // compile keymap") and end at once: such a start is made again, up to three times.
    for (int attempt = 0; attempt < 3 && m_pid < 0; ++attempt)
        start(screen);
}

void Xvfb::start(const std::string& screen)
{
    // Xvfb picks the display number itself (-displayfd): it takes the first number whose lock it
    // can get, so servers of tests running side by side never race for one, and it writes the
    // number once it accepts connections. On a busy machine that can take long: the wait ends on
    // that line or on the server's end, with a deadline far above a quiet machine's second.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return;
    }
    if (pid == 0) {
        const int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        // Above the low numbers a desktop session or a person's own servers use.
        const int fd = pipeFds[1] == 10 ? 10 : ::dup2(pipeFds[1], 10);
        ::fcntl(fd, F_SETFD, 0); // kept open across exec
        const std::string fdText = std::to_string(fd);
        // -noreset: the server must not regenerate when its last client leaves, or a test's next
        // connection can arrive in the middle of the reset and fail.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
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
    // The number alone is not enough: a server that ended right after writing it (or whose sockets
    // another server's start removed) is started again.
    const bool numbered = line.find('\n') != std::string::npos && std::isdigit(static_cast<unsigned char>(line[0]));
    const bool reachable = numbered && detail::acceptsConnections(std::atoi(line.c_str()));
    if (::waitpid(pid, nullptr, WNOHANG) == pid)
        return; // ended (and reaped: its number may be another process's by now)
    if (reachable) {
        m_pid = pid;
        m_number = std::atoi(line.c_str());
        return;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

Xvfb::~Xvfb()
{
    if (m_pid > 0) {
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
        ::waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
    }
}

void Xvfb::exportDisplay() const
{
    ::setenv("DISPLAY", display().c_str(), 1);
}

} // namespace testsupport
