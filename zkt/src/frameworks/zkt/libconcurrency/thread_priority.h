#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace zkt::frameworks::concurrency {

// Seven scheduling levels for the toolbox's threads and their application to a thread,
// optionally with a processor affinity. On Linux NON_RT is the normal policy (SCHED_OTHER)
// and RT_LOW .. RT_MASTER are SCHED_FIFO priorities 10, 20, 30, 40, 50 and 60, so the order
// of the levels is kept. Failures never throw: each writes one line to standard error and
// makes the call answer false (without the right to real-time scheduling the system answers
// "Operation not permitted"); the thread keeps whatever the system left in place. A null
// thread designates the calling thread. Callable from any thread for any thread.
class ThreadPriority {
public:
    enum Priority { NON_RT = 0, RT_LOW = 1, RT_SEMI_MID = 2, RT_MID = 3, RT_SEMI_HI = 4, RT_HI = 5, RT_MASTER = 6 };

    // The level named exactly so ("NON_RT" .. "RT_MASTER"); InvalidArgument
    // Unknown ThreadPriority "<text>"! for anything else.
    static Priority getPriorityFromString(const std::string& text);
    // A value outside the levels writes "ERROR : Unknown thread priority" and applies normal
    // scheduling. A refusal writes "ERROR : Could not set thread priority: <system text>".
    static bool setPriority(std::thread* thread, Priority level);
    // Binds to exactly the listed processors (number c is CPU c); an empty list changes
    // nothing. A refusal writes "ERROR : Could not set thread affinity: <system text>".
    static bool setAffinity(std::thread* thread, const std::vector<uint32_t>& processors);
    // setPriority, then (whatever it answered) setAffinity when a processor is given.
    static bool apply(Priority level, std::thread* thread = nullptr, const uint32_t* processor = nullptr,
                      const std::string& text = std::string());
    static bool applyWithCores(Priority level, std::thread* thread, const std::vector<uint32_t>& processors,
                               const std::string& text = std::string());
};

// Names the thread for the system's tools (at most 15 bytes are kept); always true.
bool setThreadName(std::thread* thread, const std::string& name);

} // namespace zkt::frameworks::concurrency
