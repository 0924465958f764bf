#include "calendar_service/platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calendar_service::platform {

std::string InstanceLock::runtimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/')
        return runtime;
    const std::string folder = "/tmp/velto-lumaportal-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()
        || (info.st_mode & 0077) != 0)
        return std::string();
    return folder;
}

InstanceLock::InstanceLock(const std::string& name)
{
    const std::string folder = runtimeFolder();
    if (folder.empty())
        return;
    const std::string path = folder + "/" + name + ".lock";
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return;
    if (flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Held;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Failed;
    close(m_fd);
    m_fd = -1;
}

InstanceLock::~InstanceLock() { release(); }

void InstanceLock::release()
{
    if (m_fd >= 0) {
        close(m_fd); // closing the only descriptor drops the lock
        m_fd = -1;
    }
}

} // namespace calendar_service::platform
