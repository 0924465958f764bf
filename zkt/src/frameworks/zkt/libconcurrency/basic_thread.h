#pragma once

#include <zkt/libconcurrency/thread_priority.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zkt::frameworks::concurrency {

// Base of objects that own a thread calling run() again and again until stopped: onStart,
// then run while running, then onStop, all on the thread. An exception of the standard
// family ends the thread with hasError; onStop is then not called and isRunning stays true
// until stop. stop (from another thread) waits for the pass under way to end.
class BasicThread {
public:
    BasicThread(ThreadPriority::Priority priority, std::vector<uint32_t> cores, const std::string& name);
    virtual ~BasicThread();
    BasicThread(const BasicThread&) = delete;
    BasicThread& operator=(const BasicThread&) = delete;

    // Starts a new thread (joining an old one first) with the level, affinity and name.
    virtual void start();
    virtual void stop();

    bool isRunning() const { return m_running.load(); }
    bool hasError() const { return m_failed.load(); }
    std::string errorMessage() const;
    std::thread* thread() { return m_thread.get(); }

protected:
    // One pass of the loop.
    virtual void run() = 0;
    virtual void onStart() {}
    virtual void onStop() {}

private:
    void body();

    std::atomic<bool> m_running{false};
    ThreadPriority::Priority m_priority;
    std::vector<uint32_t> m_cores;
    std::string m_name;
    std::unique_ptr<std::thread> m_thread;
    std::atomic<bool> m_failed{false};
    mutable std::mutex m_errorMutex;
    std::string m_errorMessage;
};

} // namespace zkt::frameworks::concurrency
