#pragma once

#include <functional>

namespace commsstack {

// A job queue of one thread: post may be called from any thread; the job runs later, once, in
// posting order, on the queue's thread. A posted job must not be empty.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void post(std::function<void()> job) = 0;
};

} // namespace commsstack
