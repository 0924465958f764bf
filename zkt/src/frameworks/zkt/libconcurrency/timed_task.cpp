/*
 * Limits how often a wrapped task runs by comparing, on each execute, the steady clock with the
 * stored end of the last run.
 */
#include <zkt/libconcurrency/timed_task.h>

namespace zkt::frameworks::concurrency {

TimedTask::TimedTask(int32_t periodMs, std::shared_ptr<TaskBase> task, const std::string& name)
    : TimedTask(std::chrono::milliseconds(periodMs), std::move(task), name)
{
}

TimedTask::TimedTask(std::chrono::milliseconds period, std::shared_ptr<TaskBase> task, const std::string& name)
    : TaskBase(name), m_lastRunNs(now()), m_period(period), m_task(std::move(task))
{
}

int64_t TimedTask::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TimedTask::execute()
{
    if (m_paused)
        return;
    // The division drops the fraction: with a period of 100, 100.9 ms counts as 100 and does not
    // run yet, 101 ms does.
    const int64_t elapsedMs = (now() - m_lastRunNs.load()) / 1000000;
    if (elapsedMs <= m_period.count())
        return;
    if (m_task)
        m_task->execute();
    m_lastRunNs.store(now());
}

void TimedTask::pause() { m_paused = true; }

void TimedTask::resume()
{
    // The time is set before the flag is cleared; otherwise execute could find the pause over with
    // an old time and run at once.
    m_lastRunNs.store(now());
    m_paused = false;
}

bool TimedTask::isPaused() const { return m_paused; }

} // namespace zkt::frameworks::concurrency
