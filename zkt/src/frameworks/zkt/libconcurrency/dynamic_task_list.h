#pragma once

#include <zkt/libconcurrency/task_list_base.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace zkt::frameworks::concurrency {

// A task list whose set of tasks may change while it runs: additions, one-shot additions and
// removals are collected under the list mutex and applied at the start of the next cycle
// (execute), in that order; the cycle then runs every active task and every one-shot task
// through the executor without holding the list mutex, so tasks may change the list from
// their own execute. A task whose removal is requested during a cycle is not run later in
// that cycle. A one-shot task runs in the first cycle that starts after it was added and is
// dropped at the start of the next.
//
// Threads: execute on one thread at a time; everything else from any thread. Lock order:
// run mutex, then list mutex (recursive), never the other way round.
//
// Waiting: removeTask(s) with wait and waitForCycle wait on counters of applied updates and
// finished cycles, so a spurious wake-up never ends them early. A cycle that ends by an
// exception counts as finished and marks the list halted: no thread executes it any more
// until execute is called again, so waits return at once instead of hanging. The removal
// stays queued and is applied before any task runs again.
class DynamicTaskList : public TaskListBase {
public:
    using TaskPtr = std::shared_ptr<TaskBase>;
    using Predicate = std::function<bool(TaskPtr&)>;
    using Executor = std::function<void(TaskPtr&)>;

    explicit DynamicTaskList(const std::string& name);

    void addTask(TaskPtr task) override;
    void addTask(TaskPtr task, bool oneShot);
    // Removes the task that is this very object (pointer identity). With wait, returns after
    // the next cycle has applied the removal - at once on the executing thread itself or
    // when the list is halted.
    void removeTask(const TaskPtr& task, bool wait);
    void removeTasks(Predicate predicate, bool wait);
    // Replaces how one task is run (never during a cycle's work); empty: call execute.
    void setExecutor(Executor executor);
    // Returns after the next cycle to start has finished (at once on the executing thread
    // or when the list is halted).
    void waitForCycle();
    // Size of the active list after the latest update.
    int32_t numberOfTasks() const { return m_numberOfTasks.load(); }

    bool processEvents() override;
    // One cycle.
    void execute() override;

private:
    bool removalRequested(TaskPtr& task);
    void finishCycle(bool failed);

    mutable std::recursive_mutex m_listMutex;
    std::condition_variable_any m_listUpdated;
    std::condition_variable_any m_cycleDone;
    std::vector<TaskPtr> m_pendingAdditions;
    std::vector<Predicate> m_removalRequests;
    std::vector<TaskPtr> m_activeTasks;
    std::vector<TaskPtr> m_pendingOneShotTasks;
    std::vector<TaskPtr> m_oneShotTasks;
    std::atomic<uint32_t> m_executingThread{0};
    std::mutex m_runMutex;
    Executor m_executor;
    std::atomic<int32_t> m_numberOfTasks{0};
    // Under the list mutex.
    uint64_t m_updates = 0;
    uint64_t m_cyclesStarted = 0;
    uint64_t m_cyclesFinished = 0;
    bool m_halted = false;
};

} // namespace zkt::frameworks::concurrency
