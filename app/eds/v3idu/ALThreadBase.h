#pragma once

#include <atomic>
#include <mutex>
#include <thread>

// A thread that runs Run() once per Start(). The lock guards only the thread object, so that the
// thread's end can be recorded while another thread waits for it.
class ALThreadBase {
public:
    virtual ~ALThreadBase();
    // False when a thread of this object still runs (that one is left alone).
    virtual bool Start();
    virtual void Run() = 0;

    // Waits for the end of the thread (no time limit); returns at once when none was started.
    void WaitForEnd();
    bool IsRunning() const { return m_running.load(); }

private:
    std::mutex m_threadLock;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};
