#include <zkt/libbase/file_util.h>

#include <zkt/libbase/check.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>

namespace zkt::frameworks::base {

void FileUtil::createDirectory(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0)
        return;
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return;
    std::cout << "CreateDirectory error : " << path << " error " << error << std::endl;
    ZKT_THROW(RuntimeError, "Path: " << path << " could not be created.");
}

bool FileUtil::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool FileUtil::fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string FileUtil::getExecutableDirectory()
{
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0)
        return std::string();
    buffer.resize(static_cast<size_t>(length));
    const size_t separator = buffer.find_last_of("/\\");
    return separator == std::string::npos ? buffer : buffer.substr(0, separator);
}

std::vector<std::string> FileUtil::listFiles(const std::string& directory, bool includeHidden)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            isDirectory = ::stat((directory + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        if (isDirectory || (!includeHidden && !name.empty() && name[0] == '.'))
            continue;
        names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

std::string FileUtil::getPathSeparator() { return "/"; }

std::string FileUtil::getFileName(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FileUtil::getDirectory(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    if (separator == std::string::npos)
        throw std::out_of_range("FileUtil::getDirectory: no directory part in \"" + path + "\"");
    return path.substr(0, separator);
}

} // namespace zkt::frameworks::base
