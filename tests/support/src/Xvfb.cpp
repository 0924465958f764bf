#include "testsupport/Xvfb.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {
namespace {

bool accepts(int number)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    path.copy(addr.sun_path, sizeof(addr.sun_path) - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

// The lock file names the server that owns the display; another test's server may answer first.
bool ownedBy(int number, pid_t pid)
{
    char buf[32] = {};
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = ::read(fd, buf, sizeof(buf) - 1);
    ::close(fd);
    return n > 0 && std::atol(buf) == static_cast<long>(pid);
}

bool inUse(int number)
{
    struct stat st{};
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const std::string sock = "/tmp/.X11-unix/X" + std::to_string(number);
    return ::stat(lock.c_str(), &st) == 0 || ::stat(sock.c_str(), &st) == 0;
}

} // namespace

Xvfb::Xvfb(const std::string& screen)
{
    // Start at a number derived from our process id so that parallel tests rarely race; Xvfb itself
    // refuses a number whose lock it cannot take, and then the next one is tried.
    const int base = 100 + static_cast<int>(::getpid() % 400) * 2;
    for (int attempt = 0; attempt < 40 && m_pid < 0; ++attempt) {
        const int n = base + attempt;
        if (inUse(n))
            continue;
        const pid_t pid = ::fork();
        if (pid < 0)
            return;
        if (pid == 0) {
            const int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            const std::string disp = ":" + std::to_string(n);
            // -noreset: the server must not regenerate when its last client leaves, or a test's next
            // connection can arrive in the middle of the reset and fail.
            ::execlp("Xvfb", "Xvfb", disp.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        bool exited = false;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            if (accepts(n) && ownedBy(n, pid)) {
                m_pid = pid;
                m_number = n;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (m_pid < 0 && !exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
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
