#pragma once

// A commsstack::Scheduler that a test drives: jobs wait until the test runs them, in posting order.
#include "commsstack/Scheduler.h"

#include <deque>
#include <functional>
#include <mutex>

namespace commsstack {

class ManualScheduler : public Scheduler {
public:
    void post(std::function<void()> job) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    size_t pending()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return jobs_.size();
    }
    // Runs the jobs queued now (not those they post); returns how many ran.
    size_t runPending()
    {
        std::deque<std::function<void()>> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs.swap(jobs_);
        }
        for (auto& job : jobs)
            job();
        return jobs.size();
    }
    void drop()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
};

} // namespace commsstack
