#pragma once

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace testsupport {

// The number of threads this process runs now (the entries of /proc/self/task).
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

// A thread of this process: its id and its start time (field 22 of /proc/self/task/<id>/stat, in
// clock ticks since boot), so an id the kernel hands out again names another thread.
using ThreadId = std::pair<long, unsigned long long>;

// The threads this process runs now.
inline std::set<ThreadId> threadIds()
{
    std::set<ThreadId> ids;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream statFile(std::string("/proc/self/task/") + entry->d_name + "/stat");
            std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
            const size_t nameEnd = stat.rfind(')'); // the name may hold spaces and parentheses
            if (nameEnd == std::string::npos)
                continue; // ended while listed
            std::istringstream fields(stat.substr(nameEnd + 1));
            std::string field;
            for (int i = 3; i < 22 && fields >> field; ++i) {
            }
            unsigned long long started = 0;
            fields >> started;
            ids.emplace(std::strtol(entry->d_name, nullptr, 10), started);
        }
        ::closedir(tasks);
    }
    return ids;
}

// How many of the threads running now were not running at `before`: the threads a test started
// since and left behind. A thread of `before` that ends meanwhile (one just joined whose entry was
// still listed, one of an earlier test ending late) is not counted, so a test that must leave no
// thread behind waits, with a deadline, until this is 0; the count of all threads is no such
// measure, as it falls by every thread of `before` that ends.
inline int threadsStartedSince(const std::set<ThreadId>& before)
{
    int count = 0;
    for (const ThreadId& id : threadIds())
        count += before.count(id) == 0;
    return count;
}

} // namespace testsupport
