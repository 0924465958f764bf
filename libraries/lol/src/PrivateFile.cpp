#include "lol/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lol {

namespace {
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
}

std::unique_ptr<std::ofstream> openPrivateLogFile(const std::string& path, bool append)
{
    // Made (or set, and emptied unless appending) before the stream opens it: the stream would
    // create it with the umask's mode. Only a file of its own: a log sent to a device or a pipe
    // ("-logfile /dev/null") leaves the mode of what it names, which others use too.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? 0 : O_TRUNC), kOwnerOnly);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
            ::fchmod(fd, kOwnerOnly);
        ::close(fd);
    }
    // Always appending: a line another descriptor wrote to the file meanwhile (a crash's, written
    // from a signal handler) is never overwritten.
    auto stream = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::app);
    if (!stream->is_open())
        return nullptr;
    return stream;
}

bool makeFilePrivate(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false; // only a file of its own
    return ::chmod(path.c_str(), kOwnerOnly) == 0;
}

} // namespace lol
