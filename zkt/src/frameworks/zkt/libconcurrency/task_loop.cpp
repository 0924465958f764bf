#include <zkt/libconcurrency/task_loop.h>

#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/worker_thread.h>

namespace zkt::frameworks::concurrency {

TaskLoop::TaskLoop(uint32_t periodMs, const std::string& name, bool fixedRate)
    : m_taskList(std::make_shared<DynamicTaskList>(name)), m_name(name), m_periodMs(periodMs), m_fixedRate(fixedRate)
{
    if (periodMs == 0)
        return;
    m_worker = std::make_unique<WorkerThread>(name, periodMs, std::function<void()>(), std::function<void()>(),
                                              fixedRate);
    m_worker->addTask(m_taskList);
}

TaskLoop::TaskLoop(uint32_t periodMs, const std::string& name, ThreadPriority::Priority priority, bool fixedRate)
    : TaskLoop(periodMs, name, fixedRate)
{
    setPriority(priority);
}

TaskLoop::~TaskLoop() { stop(); }

void TaskLoop::addTask(std::shared_ptr<TaskBase> task, bool oneShot) { m_taskList->addTask(std::move(task), oneShot); }

void TaskLoop::addTask(std::function<void()> function, bool oneShot, const std::string& name)
{
    m_taskList->addTask(std::make_shared<TaskFunction>(std::move(function), name), oneShot);
}

void TaskLoop::removeTask(const std::shared_ptr<TaskBase>& task, bool wait)
{
    m_taskList->removeTask(task, wait && !hasError());
}

void TaskLoop::removeTasks(DynamicTaskList::Predicate predicate, bool wait)
{
    m_taskList->removeTasks(std::move(predicate), wait && !hasError());
}

void TaskLoop::setExecutor(DynamicTaskList::Executor executor) { m_taskList->setExecutor(std::move(executor)); }

void TaskLoop::waitForCycle()
{
    if (!hasError())
        m_taskList->waitForCycle();
}

void TaskLoop::runOnce()
{
    m_taskList->processEvents();
    m_taskList->execute();
}

void TaskLoop::stop()
{
    std::unique_ptr<WorkerThread> worker;
    {
        std::lock_guard<std::mutex> lock(m_workerMutex);
        worker.swap(m_worker);
    }
    worker.reset(); // stops and joins outside the lock
}

void TaskLoop::setPriority(ThreadPriority::Priority priority)
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    if (m_worker)
        m_worker->setPriority(priority);
}

bool TaskLoop::setThreadName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    return m_worker ? m_worker->setThreadName(name) : true;
}

bool TaskLoop::hasError() const
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    return m_worker && m_worker->hasError();
}

std::string TaskLoop::errorMessage() const
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    return m_worker ? m_worker->errorMessage() : std::string();
}

bool TaskLoop::getFatalError(std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_workerMutex);
    if (!m_worker) {
        text.clear();
        return false;
    }
    text = m_worker->errorMessage();
    return m_worker->hasError();
}

} // namespace zkt::frameworks::concurrency
