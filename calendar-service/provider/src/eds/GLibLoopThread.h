#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;

namespace calendar_service::provider::eds {

// A thread of its own running a GLib main loop on a main context of its own (the thread's
// default), so that the store's client library has a loop to deliver its replies and signals to,
// whatever thread asks. Every object of that library lives and dies on this thread.
class GLibLoopThread {
public:
    GLibLoopThread();
    // Runs the jobs still queued, then ends the loop and joins the thread.
    ~GLibLoopThread();
    GLibLoopThread(const GLibLoopThread&) = delete;
    GLibLoopThread& operator=(const GLibLoopThread&) = delete;

    // Runs `job` on the loop's thread and waits for it, at most `limit`; false when it did not
    // finish in time (it still runs later: it must hold what it uses). From any other thread.
    bool run(std::function<void()> job, std::chrono::milliseconds limit);
    // Queues `job` on the loop's thread without waiting.
    void post(std::function<void()> job);
    bool isLoopThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    std::thread m_thread;
};

} // namespace calendar_service::provider::eds
