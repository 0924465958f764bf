#pragma once

#include <zkt/libconcurrency/signal.h>
#include <zkt/libconcurrency/thread_priority.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zkt::frameworks::concurrency {

class TaskBase;

// Owns one thread that sleeps on a wake signal and then runs a cycle over its tasks: first
// every task's events (processEvents), then every task's work (execute), in the order added.
// It wakes after a fixed pause (period after the end of the previous cycle), at fixed-rate
// time points a whole period apart (catching up at once when cycles fall behind), or with
// period 0 only when woken. The cycle signal is notified after every cycle and when the
// thread ends. An exception of the standard family that leaves a task ends the thread: its
// text is kept and hasError answers true; on stop is still called.
//
// The task mutex is held during a cycle, while tasks are added and while a thread starts;
// a task must not add tasks to the worker that runs it (a TaskLoop's list is for that).
// The thread mutex guards the thread object only (taken after the task mutex), so that
// setPriority, setThreadName and the queries never wait for a cycle. The destructor and
// start must not run on the worker's own thread.
class WorkerThread {
public:
    WorkerThread(const std::string& name, uint32_t periodMs, std::function<void()> onStart = {},
                 std::function<void()> onStop = {}, bool fixedRate = false);
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Replaces the thread: the old one finishes its current cycle and ends; the new one runs
    // the same tasks with the new period.
    void start(uint32_t periodMs);
    void addTask(std::shared_ptr<TaskBase> task);
    void addTask(std::function<void()> function);
    // Stores the level and applies it to the running thread (failures are reported on
    // standard error only); every thread started later gets it too.
    void setPriority(ThreadPriority::Priority priority);
    bool setThreadName(const std::string& name);

    // Wakes the thread for a cycle now (the way to drive a worker with period 0).
    void wake() { m_wakeSignal.notify(); }
    Signal& cycleSignal() { return m_cycleSignal; }

    bool hasError() const { return m_failed.load(); }
    std::string errorMessage() const;
    std::thread* thread();

private:
    void stopThread();
    void run();

    Signal m_wakeSignal;
    Signal m_cycleSignal;
    std::atomic<bool> m_stopRequested{false};
    std::vector<std::shared_ptr<TaskBase>> m_tasks;
    std::atomic<uint32_t> m_periodMs{0};
    std::unique_ptr<std::thread> m_thread;
    std::atomic<bool> m_failed{false};
    mutable std::mutex m_errorMutex;
    std::string m_errorMessage;
    std::atomic<ThreadPriority::Priority> m_priority{ThreadPriority::NON_RT};
    std::recursive_mutex m_taskMutex;
    std::mutex m_threadMutex;
    std::function<void()> m_onStart;
    std::function<void()> m_onStop;
    const bool m_fixedRate;
    std::string m_name;
};

} // namespace zkt::frameworks::concurrency
