/*
 * Translates the levels into scheduling policies, priorities and processor sets and hands them to
 * threadsched. apply and applyWithCores combine setPriority and setAffinity: a refused priority
 * does not keep the affinity from being tried, and the answer is true only if no step failed.
 * setPolicy and setAffinity of the scheduler give back an error number, 0 for success, which
 * becomes one line on standard error and a false result.
 */
#include <zkt/libconcurrency/thread_priority.h>

#include <zkt/libbase/check.h>

#include <threadsched/threadsched.h>

#include <cstdio>
#include <map>

namespace zkt::frameworks::concurrency {

namespace {

// pthread_self() is whichever thread makes the call, so a null thread must be passed on the very
// thread that is to change.
pthread_t handleOf(std::thread* thread) { return thread ? thread->native_handle() : pthread_self(); }

// One whole line per write, so that failures on several threads do not interleave.
void reportError(const std::string& line)
{
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

const std::map<std::string, ThreadPriority::Priority>& levelNames()
{
    // Built once on first use, even when several threads arrive together, and only read
    // afterwards.
    static const std::map<std::string, ThreadPriority::Priority> names = {
        {"NON_RT", ThreadPriority::NON_RT},       {"RT_LOW", ThreadPriority::RT_LOW},
        {"RT_SEMI_MID", ThreadPriority::RT_SEMI_MID}, {"RT_MID", ThreadPriority::RT_MID},
        {"RT_SEMI_HI", ThreadPriority::RT_SEMI_HI}, {"RT_HI", ThreadPriority::RT_HI},
        {"RT_MASTER", ThreadPriority::RT_MASTER},
    };
    return names;
}

} // namespace

ThreadPriority::Priority ThreadPriority::getPriorityFromString(const std::string& text)
{
    const auto& names = levelNames();
    const auto found = names.find(text);
    if (found == names.end())
        ZKT_THROW(base::InvalidArgument, "Unknown ThreadPriority \"" << text << "\"!");
    return found->second;
}

bool ThreadPriority::setPriority(std::thread* thread, Priority level)
{
    threadsched::Policy policy = threadsched::Policy::Normal;
    int priority = 0;
    const int value = static_cast<int>(level);
    if (value >= RT_LOW && value <= RT_MASTER) {
        policy = threadsched::Policy::Fifo;
        // RT_MID is 3 and so gives FIFO priority 30; NON_RT keeps the normal policy and priority 0
        // set above.
        priority = value * 10;
    } else if (value != NON_RT) {
        // No return here: the thread still gets normal scheduling, and the answer depends on that
        // call alone.
        reportError("ERROR : Unknown thread priority");
    }
    const int error = threadsched::threadScheduler().setPolicy(handleOf(thread), policy, priority);
    if (error != 0) {
        reportError("ERROR : Could not set thread priority: " + threadsched::errorText(error));
        return false;
    }
    return true;
}

bool ThreadPriority::setAffinity(std::thread* thread, const std::vector<uint32_t>& processors)
{
    if (processors.empty())
        return true;
    const int error = threadsched::threadScheduler().setAffinity(handleOf(thread), processors);
    if (error != 0) {
        reportError("ERROR : Could not set thread affinity: " + threadsched::errorText(error));
        return false;
    }
    return true;
}

bool ThreadPriority::apply(Priority level, std::thread* thread, const uint32_t* processor, const std::string& /*text*/)
{
    bool ok = setPriority(thread, level);
    // The pointer tells "no processor" from CPU 0. setAffinity stands before ok because && would
    // otherwise skip it after a failed setPriority.
    if (processor)
        ok = setAffinity(thread, {*processor}) && ok;
    return ok;
}

bool ThreadPriority::applyWithCores(Priority level, std::thread* thread, const std::vector<uint32_t>& processors,
                                    const std::string& /*text*/)
{
    const bool priorityOk = setPriority(thread, level);
    const bool affinityOk = setAffinity(thread, processors);
    return priorityOk && affinityOk;
}

bool setThreadName(std::thread* thread, const std::string& name)
{
    threadsched::threadScheduler().setName(handleOf(thread), name);
    return true;
}

} // namespace zkt::frameworks::concurrency
