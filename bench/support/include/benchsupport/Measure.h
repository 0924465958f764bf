#pragma once

// Wall clock, process CPU time and latency statistics for the benches.
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdint>
#include <vector>

namespace benchsupport {

// Monotonic time (the clock a peer process on the same machine reads too).
inline int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double cpuSeconds(const rusage& r)
{
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// User + system CPU seconds of this process so far.
inline double selfCpu()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return cpuSeconds(r);
}

// CPU seconds the calling thread has run so far: what its work costs, without the time a busy
// machine keeps it waiting.
inline double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Resident set of this process now and at its peak, in kB (from /proc/self/status).
struct Rss {
    long nowKb = 0, peakKb = 0;
    long anonKb = 0, fileKb = 0, shmemKb = 0; // the parts of nowKb: heap and stacks, mapped files, shared memory
};
inline Rss selfRss()
{
    Rss r;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            std::sscanf(line, "VmRSS: %ld", &r.nowKb);
            std::sscanf(line, "VmHWM: %ld", &r.peakKb);
            std::sscanf(line, "RssAnon: %ld", &r.anonKb);
            std::sscanf(line, "RssFile: %ld", &r.fileKb);
            std::sscanf(line, "RssShmem: %ld", &r.shmemKb);
        }
        std::fclose(f);
    }
    return r;
}

struct Stats {
    double median = 0, p95 = 0;
};

// Median and 95th percentile; zeros for no samples.
inline Stats stats(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    return s;
}

} // namespace benchsupport
