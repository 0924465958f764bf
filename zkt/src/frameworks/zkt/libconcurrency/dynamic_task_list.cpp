#include <zkt/libconcurrency/dynamic_task_list.h>

#include <zkt/libconcurrency/thread_id.h>

#include <algorithm>

namespace zkt::frameworks::concurrency {

namespace {

void runTask(DynamicTaskList::TaskPtr& task) { task->execute(); }

} // namespace

DynamicTaskList::DynamicTaskList(const std::string& name) : TaskListBase(name), m_executor(runTask) {}

void DynamicTaskList::addTask(TaskPtr task) { addTask(std::move(task), false); }

void DynamicTaskList::addTask(TaskPtr task, bool oneShot)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    (oneShot ? m_pendingOneShotTasks : m_pendingAdditions).push_back(std::move(task));
}

void DynamicTaskList::removeTask(const TaskPtr& task, bool wait)
{
    // The predicate keeps the task alive until the next cycle drops the request.
    removeTasks([task](TaskPtr& candidate) { return candidate.get() == task.get(); }, wait);
}

void DynamicTaskList::removeTasks(Predicate predicate, bool wait)
{
    std::unique_lock<std::recursive_mutex> lock(m_listMutex);
    m_removalRequests.push_back(std::move(predicate));
    if (!wait || m_executingThread.load() == currentThreadId())
        return;
    const uint64_t target = m_updates + 1;
    m_listUpdated.wait(lock, [&] { return m_updates >= target || m_halted; });
}

void DynamicTaskList::setExecutor(Executor executor)
{
    std::lock_guard<std::mutex> run(m_runMutex);
    m_executor = executor ? std::move(executor) : Executor(runTask);
}

void DynamicTaskList::waitForCycle()
{
    std::unique_lock<std::recursive_mutex> lock(m_listMutex);
    if (m_executingThread.load() == currentThreadId())
        return;
    const uint64_t target = m_cyclesStarted + 1;
    m_cycleDone.wait(lock, [&] { return m_cyclesFinished >= target || m_halted; });
}

bool DynamicTaskList::processEvents()
{
    try {
        return TaskListBase::processEvents();
    } catch (...) {
        // Whoever runs the list ends here; nobody may wait for it.
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        m_halted = true;
        m_listUpdated.notify_all();
        m_cycleDone.notify_all();
        throw;
    }
}

bool DynamicTaskList::removalRequested(TaskPtr& task)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    for (Predicate& predicate : m_removalRequests) {
        if (predicate(task))
            return true;
    }
    return false;
}

void DynamicTaskList::finishCycle(bool failed)
{
    std::lock_guard<std::recursive_mutex> lock(m_listMutex);
    ++m_cyclesFinished;
    if (failed) {
        m_halted = true;
        m_listUpdated.notify_all();
    }
    m_cycleDone.notify_all();
}

void DynamicTaskList::execute()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_listMutex);
        m_executingThread.store(currentThreadId());
        ++m_cyclesStarted;
        m_halted = false;
    }
    try {
        {
            std::lock_guard<std::recursive_mutex> lock(m_listMutex);
            m_activeTasks.insert(m_activeTasks.end(), std::make_move_iterator(m_pendingAdditions.begin()),
                                 std::make_move_iterator(m_pendingAdditions.end()));
            m_pendingAdditions.clear();
            // Predicates may call list operations (the mutex is recursive); take the requests
            // out first so that such calls queue for the next cycle.
            std::vector<Predicate> removals;
            removals.swap(m_removalRequests);
            for (Predicate& predicate : removals) {
                m_activeTasks.erase(std::remove_if(m_activeTasks.begin(), m_activeTasks.end(),
                                                   [&predicate](TaskPtr& task) { return predicate(task); }),
                                    m_activeTasks.end());
            }
            removals.clear();
            m_oneShotTasks.swap(m_pendingOneShotTasks);
            m_pendingOneShotTasks.clear();
            m_numberOfTasks.store(static_cast<int32_t>(m_activeTasks.size()));
            ++m_updates;
            m_listUpdated.notify_all();
        }
        {
            // Only this thread changes the active and one-shot lists, and only above.
            std::lock_guard<std::mutex> run(m_runMutex);
            for (std::vector<TaskPtr>* tasks : {&m_activeTasks, &m_oneShotTasks}) {
                for (TaskPtr& task : *tasks) {
                    if (!removalRequested(task))
                        m_executor(task);
                }
            }
        }
    } catch (...) {
        finishCycle(true);
        throw;
    }
    finishCycle(false);
}

} // namespace zkt::frameworks::concurrency
