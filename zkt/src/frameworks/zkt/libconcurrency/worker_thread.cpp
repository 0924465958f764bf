/*
 * Runs tasks in cycles on one owned thread. start creates the thread; run sleeps on the wake
 * signal, takes the task mutex and serves the tasks; stopThread ends it by setting the stop flag,
 * waking it and joining. Restart and destruction both go through stopThread, so the old thread is
 * gone before a new one starts or the members are destroyed.
 */
#include <zkt/libconcurrency/worker_thread.h>

#include <zkt/libconcurrency/task_base.h>
#include <zkt/libconcurrency/task_function.h>

#include <chrono>
#include <exception>

namespace zkt::frameworks::concurrency {

WorkerThread::WorkerThread(const std::string& name, uint32_t periodMs, std::function<void()> onStart,
                           std::function<void()> onStop, bool fixedRate)
    : m_onStart(std::move(onStart)), m_onStop(std::move(onStop)), m_fixedRate(fixedRate), m_name(name)
{
    start(periodMs);
}

WorkerThread::~WorkerThread() { stopThread(); }

void WorkerThread::stopThread()
{
    if (!m_thread)
        return;
    // The flag must be set before the wake, or the thread could wake, find no stop request and go
    // back to sleep.
    m_stopRequested.store(true);
    m_wakeSignal.notify();
    m_thread->join();
}

void WorkerThread::start(uint32_t periodMs)
{
    // Joins before the task mutex is taken: the old thread may need that mutex to finish its
    // cycle, and waiting for it with the mutex held would never end.
    stopThread();
    std::lock_guard<std::recursive_mutex> lock(m_taskMutex);
    m_periodMs.store(periodMs);
    m_stopRequested.store(false);
    {
        std::lock_guard<std::mutex> errorLock(m_errorMutex);
        m_errorMessage.clear();
    }
    m_failed.store(false);
    std::lock_guard<std::mutex> threadLock(m_threadMutex);
    m_thread.reset();
    // The new thread's first cycle needs the task mutex held here, so priority and name have been
    // applied before any task runs.
    m_thread = std::make_unique<std::thread>([this] { run(); });
    ThreadPriority::apply(m_priority.load(), m_thread.get());
    concurrency::setThreadName(m_thread.get(), m_name);
}

std::thread* WorkerThread::thread()
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    return m_thread.get();
}

void WorkerThread::addTask(std::shared_ptr<TaskBase> task)
{
    std::lock_guard<std::recursive_mutex> lock(m_taskMutex);
    m_tasks.push_back(std::move(task));
}

void WorkerThread::addTask(std::function<void()> function)
{
    addTask(std::make_shared<TaskFunction>(std::move(function), std::string()));
}

void WorkerThread::setPriority(ThreadPriority::Priority priority)
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    m_priority.store(priority);
    if (m_thread)
        ThreadPriority::apply(priority, m_thread.get());
}

bool WorkerThread::setThreadName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    m_name = name;
    if (m_thread)
        concurrency::setThreadName(m_thread.get(), name);
    return true;
}

std::string WorkerThread::errorMessage() const
{
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_errorMessage;
}

void WorkerThread::run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_periodMs.load());
    if (m_onStart)
        m_onStart();
    try {
        for (;;) {
            const uint32_t period = m_periodMs.load();
            if (period == 0) {
                m_wakeSignal.wait();
            } else if (m_fixedRate) {
                // With a period of 10 and a first cycle lasting from 10 to 35, the deadlines 20
                // and 30 have passed, so two cycles follow at once; the next wait is for 40.
                m_wakeSignal.waitUntil(deadline);
                deadline += std::chrono::milliseconds(period);
            } else {
                m_wakeSignal.waitFor(period);
            }
            // Tested before the tasks, so a stop request runs no further cycle; the notify
            // releases whoever waits on the cycle signal.
            if (m_stopRequested.load()) {
                m_cycleSignal.notify();
                break;
            }
            std::lock_guard<std::recursive_mutex> lock(m_taskMutex);
            for (const auto& task : m_tasks)
                task->processEvents();
            for (const auto& task : m_tasks)
                task->execute();
            m_cycleSignal.notify();
        }
    } catch (const std::exception& e) {
        {
            std::lock_guard<std::mutex> lock(m_errorMutex);
            m_errorMessage = e.what();
        }
        // Set after the text is stored, so that whoever sees hasError answer true can read the
        // message.
        m_failed.store(true);
        m_cycleSignal.notify();
    }
    if (m_onStop)
        m_onStop();
}

} // namespace zkt::frameworks::concurrency
