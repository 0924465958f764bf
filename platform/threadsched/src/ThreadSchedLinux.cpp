#include "threadsched/threadsched.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace threadsched {

namespace {

class LinuxThreadScheduler : public ThreadScheduler {
public:
    int setPolicy(pthread_t thread, Policy policy, int priority) override
    {
        sched_param parameter{};
        parameter.sched_priority = policy == Policy::Fifo ? priority : 0;
        return pthread_setschedparam(thread, policy == Policy::Fifo ? SCHED_FIFO : SCHED_OTHER, &parameter);
    }

    int setAffinity(pthread_t thread, const std::vector<uint32_t>& processors) override
    {
        const uint32_t highest = processors.empty() ? 0 : *std::max_element(processors.begin(), processors.end());
        const size_t count = std::max<size_t>(CPU_SETSIZE, size_t(highest) + 1);
        cpu_set_t* set = CPU_ALLOC(count);
        if (!set)
            return ENOMEM;
        const size_t bytes = CPU_ALLOC_SIZE(count);
        CPU_ZERO_S(bytes, set);
        for (uint32_t processor : processors)
            CPU_SET_S(processor, bytes, set);
        const int result = pthread_setaffinity_np(thread, bytes, set);
        CPU_FREE(set);
        return result;
    }

    void setName(pthread_t thread, const std::string& name) override
    {
        pthread_setname_np(thread, name.substr(0, 15).c_str());
    }
};

std::atomic<ThreadScheduler*> g_installed{nullptr};

} // namespace

std::unique_ptr<ThreadScheduler> make_threadsched() { return std::make_unique<LinuxThreadScheduler>(); }

ThreadScheduler& threadScheduler()
{
    if (ThreadScheduler* installed = g_installed.load(std::memory_order_acquire))
        return *installed;
    static const std::unique_ptr<ThreadScheduler> system = make_threadsched();
    return *system;
}

ScopedThreadScheduler::ScopedThreadScheduler(ThreadScheduler& scheduler)
    : m_previous(g_installed.exchange(&scheduler, std::memory_order_acq_rel))
{
}

ScopedThreadScheduler::~ScopedThreadScheduler() { g_installed.store(m_previous, std::memory_order_release); }

std::string errorText(int error)
{
    char buffer[256] = {};
    // GNU strerror_r may answer with a static text instead of filling the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return std::string(text ? text : "").substr(0, 127);
}

} // namespace threadsched
