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

// The names a process answers to: the base name of its executable (the kernel's command name when
// the executable link is unreadable) and the base name of its argv[0]. The command name is cut at
// 15 characters, and a program started through a script or an interpreter ("exec -a name ...") is
// known by its argv[0] only. path is the executable's full path ("" when unreadable).
struct ProcessNames {
    std::string executable;
    std::string path;
    std::string argv0;
    bool zombie = false;
};

ProcessNames processNames(const std::string& procRoot, const std::string& pid)
{
    ProcessNames names;
    names.path = executablePath(procRoot, pid);
    if (!names.path.empty()) {
        names.executable = baseName(names.path);
    } else {
        std::ifstream comm(procRoot + "/" + pid + "/comm");
        std::getline(comm, names.executable);
    }
    std::ifstream cmdline(procRoot + "/" + pid + "/cmdline", std::ios::binary);
    std::getline(cmdline, names.argv0, '\0');
    // A process that has ended but was not reaped yet runs no more. The state follows the command
    // name in parentheses, which may itself hold blanks and parentheses.
    std::ifstream stat(procRoot + "/" + pid + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size())
        names.zombie = line[close + 2] == 'Z' || line[close + 2] == 'X';
    return names;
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

// The asked name without a trailing ".exe" (any case): executables carry no extension here.
std::string withoutExeSuffix(const std::string& name)
{
    const std::string suffix = ".exe";
    if (name.size() > suffix.size() && equalIgnoringCase(name.substr(name.size() - suffix.size()), suffix))
        return name.substr(0, name.size() - suffix.size());
    return name;
}

// Calls visit(pid, names) for every process that has not ended; stops when it returns true.
bool forEachProcess(const std::string& procRoot, const std::function<bool(long, const ProcessNames&)>& visit)
{
    DIR* folder = ::opendir(procRoot.c_str());
    if (!folder)
        return false;
    bool stopped = false;
    while (dirent* entry = ::readdir(folder)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const ProcessNames names = processNames(procRoot, pid);
        if (names.zombie)
            continue;
        if (visit(std::stol(pid), names)) {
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
    const std::string wanted = withoutExeSuffix(executableName.toStdString());
    if (wanted.empty())
        return false;
    return forEachProcess(procRoot, [&](long, const ProcessNames& names) {
        return equalIgnoringCase(names.executable, wanted) || equalIgnoringCase(baseName(names.argv0), wanted);
    });
}

} // namespace platform_utils

void KillProcesses(const std::string& executableName)
{
    KillProcesses(executableName, "/proc");
}

void KillProcesses(const std::string& executableName, const std::string& procRoot)
{
    const std::string wanted = withoutExeSuffix(executableName);
    if (wanted.empty())
        return;
    const long self = static_cast<long>(::getpid());
    forEachProcess(procRoot, [&](long pid, const ProcessNames& names) {
        if (pid == self)
            return false;
        // The path that must show the product's folder: the executable's, or the first argument's
        // when the process is known by that one.
        std::string path;
        if (equalIgnoringCase(names.executable, wanted))
            path = names.path;
        else if (equalIgnoringCase(baseName(names.argv0), wanted))
            path = names.argv0;
        if (path.empty())
            return false;
        const bool endsWithName =
            path.size() >= wanted.size() && path.compare(path.size() - wanted.size(), wanted.size(), wanted) == 0;
        if (endsWithName && path.find("Lumaportal") != std::string::npos && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0)
            lol::logf(lol::Warning, "[KillProcesses] Process Name: %s, PID: %ld", path.c_str(), pid);
        return false;
    });
}
