#pragma once

#include <string>
#include <vector>

namespace zkt::frameworks::base {

// File and directory helpers over byte-string paths. Only createDirectory throws.
class FileUtil {
public:
    // Creates one directory (parents are not created). An existing directory is success;
    // any other failure prints "CreateDirectory error : <path> error <errno>" and throws
    // RuntimeError "Path: <path> could not be created.".
    static void createDirectory(const std::string& path);
    static bool removeFile(const std::string& path);
    // True for an existing path that is not a directory.
    static bool fileExists(const std::string& path);
    // Folder of the running program's executable.
    static std::string getExecutableDirectory();
    // Names (not paths) of the non-directory entries, hidden ones ("."-prefixed) only on
    // request, in the order the system lists them; empty when the folder cannot be opened.
    static std::vector<std::string> listFiles(const std::string& directory, bool includeHidden);
    static std::string getPathSeparator();
    // Splits at the last '/' or '\\': the part after it, and the part before it. A path
    // without a separator has no directory part: getDirectory throws std::out_of_range.
    static std::string getFileName(const std::string& path);
    static std::string getDirectory(const std::string& path);
};

} // namespace zkt::frameworks::base
