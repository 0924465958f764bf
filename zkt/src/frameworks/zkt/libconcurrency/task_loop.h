#pragma once

#include <zkt/libconcurrency/dynamic_task_list.h>
#include <zkt/libconcurrency/thread_priority.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace zkt::frameworks::concurrency {

class WorkerThread;

// A DynamicTaskList run by a WorkerThread of its own, so tasks can be added and removed
// (also from other threads and from inside tasks) while the loop runs; changes take effect
// between cycles. Each cycle handles the list's own events, then runs every ordinary task
// in the order added, then the one-shot tasks. With period 0 there is no thread: the owner
// drives the loop with runOnce. A task that throws ends the thread; hasError, errorMessage
// and getFatalError report it, and no removal or cycle wait on the loop hangs after that.
// The destructor and stop must not run on the loop's own thread.
class TaskLoop {
public:
    TaskLoop(uint32_t periodMs, const std::string& name, bool fixedRate = false);
    TaskLoop(uint32_t periodMs, const std::string& name, ThreadPriority::Priority priority, bool fixedRate = false);
    virtual ~TaskLoop();
    TaskLoop(const TaskLoop&) = delete;
    TaskLoop& operator=(const TaskLoop&) = delete;

    // Takes over the caller's reference. One-shot tasks run once, in the next cycle after
    // the ordinary tasks, and are released at the start of the cycle after that.
    void addTask(std::shared_ptr<TaskBase> task, bool oneShot = false);
    void addTask(std::function<void()> function, bool oneShot, const std::string& name);
    // With wait, returns once the loop has applied the removal: the task never runs again
    // (at once on the loop's own thread, or when the loop's thread has failed).
    void removeTask(const std::shared_ptr<TaskBase>& task, bool wait);
    void removeTasks(DynamicTaskList::Predicate predicate, bool wait);
    void setExecutor(DynamicTaskList::Executor executor);
    // Returns after the next cycle to start has finished (at once when the thread failed).
    void waitForCycle();
    // One cycle on the calling thread: the list's events, then its tasks.
    void runOnce();
    // Stops and joins the thread; the tasks stay. The loop then behaves as one of period 0.
    void stop();

    void setPriority(ThreadPriority::Priority priority);
    bool setThreadName(const std::string& name);

    bool hasError() const;
    std::string errorMessage() const;
    // The thread's failed flag, and its error text into text ("" without a failure).
    bool getFatalError(std::string& text) const;
    int32_t numberOfTasks() const { return m_taskList->numberOfTasks(); }
    const std::string& name() const { return m_name; }

private:
    std::shared_ptr<DynamicTaskList> m_taskList;
    mutable std::mutex m_workerMutex; // guards the pointer, not the worker
    std::unique_ptr<WorkerThread> m_worker;
    std::string m_name;
    uint32_t m_periodMs;
    bool m_fixedRate;
};

} // namespace zkt::frameworks::concurrency
