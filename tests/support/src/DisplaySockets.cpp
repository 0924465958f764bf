/*
 * Decides whether an X display number is free and reserves it through the lock file.
 * displayLooksFree() only looks, combining the lock's holder with a connection attempt, while
 * claimDisplay() settles a race between claimants by the link() call. Both judge a lock by the
 * process id in it, so a leftover lock does not block its number. No state but a counter for file
 * names is kept here; releaseDisplay() rereads the lock to learn whose it is.
 */
#include "DisplaySockets.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>

namespace testsupport::detail {
namespace {

std::string lockPath(int number)
{
    return "/tmp/.X" + std::to_string(number) + "-lock";
}

long lockHolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[16] = {};
    const ssize_t n = ::read(fd, text, sizeof(text) - 1);
    ::close(fd);
    return n > 0 ? std::atol(text) : 0;
}

// A lock whose process is gone is stale, as the servers judge it.
bool heldByALiveProcess(long holder)
{
    // An empty or unreadable lock (0) counts as held, perhaps by a server still writing it; so
    // does a process we may not signal (EPERM).
    return holder <= 0 || ::kill(pid_t(holder), 0) == 0 || errno != ESRCH;
}

} // namespace

long displayLockHolder(int number)
{
    return lockHolder(lockPath(number));
}

bool acceptsConnections(int number)
{
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0;
        path.copy(address.sun_path + offset, sizeof(address.sun_path) - 1 - offset);
        // An abstract name is delimited by length alone, so a counted terminator would become part
        // of it. For display 200 the path has 19 characters: a leading zero byte plus 19, or 19
        // plus the terminator.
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

bool displayLooksFree(int number)
{
    const std::string lock = lockPath(number);
    return !(::access(lock.c_str(), F_OK) == 0 && heldByALiveProcess(lockHolder(lock))) && !acceptsConnections(number);
}

bool claimDisplay(int number)
{
    const std::string lock = lockPath(number);
    // A name of this claim alone: two claimants never write into one file.
    static std::atomic<unsigned> claims{0};
    const std::string own = lock + ".claim." + std::to_string(::getpid()) + "." + std::to_string(claims++);
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%10ld\n", long(::getpid()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(own.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, text, size_t(length)) == length;
        ::close(fd);
        // The lock appears with its process id already written, and link() fails with EEXIST
        // rather than replace one.
        const bool linked = written && ::link(own.c_str(), lock.c_str()) == 0;
        // Saved first, as unlink() may overwrite errno.
        const int error = errno;
        ::unlink(own.c_str());
        if (linked)
            return true;
        if (!written || error != EEXIST)
            return false;
        if (heldByALiveProcess(lockHolder(lock)))
            return false;
        ::unlink(lock.c_str());
    }
    return false;
}

void releaseDisplay(int number)
{
    const std::string lock = lockPath(number);
    if (lockHolder(lock) == long(::getpid()))
        ::unlink(lock.c_str());
}

} // namespace testsupport::detail
