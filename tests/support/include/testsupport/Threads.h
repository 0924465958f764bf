#pragma once

#include <dirent.h>

namespace testsupport {

// The number of threads this process runs now (the entries of /proc/self/task): a test that must
// leave no thread behind compares it with the count before, waiting with a deadline.
inline int threadCount()
{
    int count = 0;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks))
            count += entry->d_name[0] != '.';
        ::closedir(tasks);
    }
    return count;
}

} // namespace testsupport
