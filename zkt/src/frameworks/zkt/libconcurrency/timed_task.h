#pragma once

#include <zkt/libconcurrency/task_base.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace zkt::frameworks::concurrency {

// Runs another task at most once per period: when its loop runs it and strictly more than
// the period (whole milliseconds of the steady clock) has passed since the end of the
// inner task's last run (or construction, or resume). Run time does not count toward the
// period. The inner task's events are not processed here. execute runs on its loop's thread;
// pause and resume may come from any thread.
class TimedTask : public TaskBase {
public:
    TimedTask(int32_t periodMs, std::shared_ptr<TaskBase> task, const std::string& name);
    TimedTask(std::chrono::milliseconds period, std::shared_ptr<TaskBase> task, const std::string& name);

    void execute() override;
    void pause();
    // Also restarts the period.
    void resume();
    bool isPaused() const;

private:
    static int64_t now();

    std::atomic<int64_t> m_lastRunNs; // steady clock
    std::chrono::milliseconds m_period;
    std::atomic<bool> m_paused{false};
    std::shared_ptr<TaskBase> m_task;
};

} // namespace zkt::frameworks::concurrency
