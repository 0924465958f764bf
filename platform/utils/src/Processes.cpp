#include "platform_utils/SystemQueries.h"

#include <lol/lol.h>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <functional>

namespace {

// Full path of a process's executable, "" when it cannot be read (another user's process, a
// kernel thread).
std::string executablePath(const std::string& procRoot, const std::string& pid)
{
    char buffer[4096];
    const ssize_t length = ::readlink((procRoot + "/" + pid + "/exe").c_str(), buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    std::string path(buffer, static_cast<size_t>(length));
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Executable base name; the kernel's command name when the executable link is unreadable.
std::string executableName(const std::string& procRoot, const std::string& pid, std::string& path)
{
    path = executablePath(procRoot, pid);
    if (!path.empty())
        return baseName(path);
    std::ifstream comm(procRoot + "/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Calls visit(pid, name, path) for every process; stops when it returns true.
bool forEachProcess(const std::string& procRoot, const std::function<bool(long, const std::string&, const std::string&)>& visit)
{
    DIR* folder = ::opendir(procRoot.c_str());
    if (!folder)
        return false;
    bool stopped = false;
    while (dirent* entry = ::readdir(folder)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string path;
        const std::string name = executableName(procRoot, pid, path);
        if (visit(std::stol(pid), name, path)) {
            stopped = true;
            break;
        }
    }
    ::closedir(folder);
    return stopped;
}

} // namespace

namespace platform_utils {

bool isProcessRunning(const QString& executableName)
{
    return isProcessRunning(executableName, "/proc");
}

bool isProcessRunning(const QString& executableName, const std::string& procRoot)
{
    const std::string wanted = executableName.toStdString();
    if (wanted.empty())
        return false;
    return forEachProcess(procRoot, [&](long, const std::string& name, const std::string&) {
        return equalIgnoringCase(name, wanted);
    });
}

} // namespace platform_utils

void KillProcesses(const std::string& executableName)
{
    KillProcesses(executableName, "/proc");
}

void KillProcesses(const std::string& executableName, const std::string& procRoot)
{
    if (executableName.empty())
        return;
    const long self = static_cast<long>(::getpid());
    forEachProcess(procRoot, [&](long pid, const std::string& name, const std::string& path) {
        if (pid == self || !equalIgnoringCase(name, executableName) || path.empty())
            return false;
        const bool endsWithName = path.size() >= executableName.size()
            && path.compare(path.size() - executableName.size(), executableName.size(), executableName) == 0;
        if (endsWithName && path.find("Lumaportal") != std::string::npos && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0)
            lol::logf(lol::Warning, "[KillProcesses] Process Name: %s, PID: %ld", executableName.c_str(), pid);
        return false;
    });
}
