#pragma once

#include <fstream>
#include <memory>
#include <string>

namespace lol {

// A log names the machine, the rooms and the folders it met, so every log file is readable by its
// user alone (0600), from its first byte on.

// Opens the file for writing at its end (emptied first unless `append`: every write goes to the end,
// so lines other descriptors add are kept), made with mode 0600 when it is new and set to
// 0600 when it exists (a file an older version made with the umask's mode); null when it cannot be
// opened. A path that names no regular file (a device such as /dev/null, a pipe) keeps its mode.
std::unique_ptr<std::ofstream> openPrivateLogFile(const std::string& path, bool append);

// Sets an existing regular file (a backup just copied) to 0600; false when that fails or the path
// names no regular file.
bool makeFilePrivate(const std::string& path);

} // namespace lol
