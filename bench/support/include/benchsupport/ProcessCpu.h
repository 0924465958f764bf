#pragma once

// CPU time of other processes on this machine, from /proc: what an X server or a desktop spends on
// behalf of a bench.
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

struct ProcessStat {
    long parent = 0;
    double cpu = 0; // user + system seconds of the process itself
};

// Every process visible in /proc: its parent and CPU time.
inline std::map<long, ProcessStat> processStats()
{
    std::map<long, ProcessStat> all;
    const double tick = double(sysconf(_SC_CLK_TCK));
    DIR* proc = opendir("/proc");
    if (!proc)
        return all;
    while (dirent* entry = readdir(proc)) {
        const long pid = std::strtol(entry->d_name, nullptr, 10);
        if (pid <= 0)
            continue;
        FILE* f = std::fopen(("/proc/" + std::string(entry->d_name) + "/stat").c_str(), "r");
        if (!f)
            continue;
        char line[1024] = {};
        const size_t n = std::fread(line, 1, sizeof line - 1, f);
        std::fclose(f);
        line[n] = 0;
        // The name may hold spaces and parentheses: the fields start after its last ')'.
        const char* rest = std::strrchr(line, ')');
        char state = 0;
        long parent = 0;
        unsigned long user = 0, system = 0;
        if (!rest || std::sscanf(rest + 1, " %c %ld %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &state, &parent,
                                 &user, &system) != 4)
            continue;
        all[pid] = ProcessStat{parent, (user + system) / tick};
    }
    closedir(proc);
    return all;
}

// CPU seconds of `root` and all its descendants now, leaving out the subtree of `except` (0: none).
inline double processTreeCpu(long root, long except = 0)
{
    if (root <= 0)
        return 0;
    const std::map<long, ProcessStat> all = processStats();
    std::multimap<long, long> children;
    for (const auto& [pid, stat] : all)
        children.emplace(stat.parent, pid);
    double total = 0;
    std::vector<long> open{root};
    while (!open.empty()) {
        const long pid = open.back();
        open.pop_back();
        if (pid == except)
            continue;
        if (auto it = all.find(pid); it != all.end())
            total += it->second.cpu;
        const auto range = children.equal_range(pid);
        for (auto it = range.first; it != range.second; ++it)
            open.push_back(it->second);
    }
    return total;
}

// The parent of `pid` (0 when unknown).
inline long parentOf(long pid)
{
    const std::map<long, ProcessStat> all = processStats();
    const auto it = all.find(pid);
    return it == all.end() ? 0 : it->second.parent;
}

} // namespace benchsupport
