#include "calendar_service/platform/LocalFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calendar_service::platform {

std::string localDataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/')
        return data;
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/share";
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
        return std::string(entry->pw_dir) + "/.local/share";
    return std::string();
}

bool makeFolders(const std::string& path, bool& created)
{
    created = false;
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty())
        return false;
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const std::size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        bool parentCreated = false;
        if (!makeFolders(folder.substr(0, slash), parentCreated))
            return false;
    }
    if (mkdir(folder.c_str(), 0700) == 0) {
        created = true;
        return true;
    }
    return errno == EEXIST;
}

} // namespace calendar_service::platform
