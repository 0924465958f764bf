/*
 * Runs a GLib main loop on a private context in its own thread and feeds it jobs. post() wraps a
 * job in a one-shot source on that context; run() builds on it, adding a shared flag the caller
 * waits for. Construction returns only once the thread has made the context its default.
 */
#include "GLibLoopThread.h"

#include <glib.h>

#include <condition_variable>
#include <mutex>

namespace calendar_service::provider::eds {

namespace {

gboolean runJob(gpointer data)
{
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

void deleteJob(gpointer data) { delete static_cast<std::function<void()>*>(data); }

} // namespace

GLibLoopThread::GLibLoopThread()
    : m_context(g_main_context_new()), m_loop(g_main_loop_new(m_context, FALSE))
{
    std::mutex mutex;
    std::condition_variable started;
    bool running = false;
    m_thread = std::thread([&] {
        g_main_context_push_thread_default(m_context);
        {
            std::lock_guard<std::mutex> lock(mutex);
            running = true;
            // Notified under the lock, so the constructor cannot return and destroy these locals
            // during the call.
            started.notify_all();
        }
        g_main_loop_run(m_loop);
        g_main_context_pop_thread_default(m_context);
    });
    std::unique_lock<std::mutex> lock(mutex);
    started.wait(lock, [&] { return running; });
}

GLibLoopThread::~GLibLoopThread()
{
    // Quitting as a job works even if the loop has not started yet; a direct quit before
    // g_main_loop_run() would be lost.
    post([this] { g_main_loop_quit(m_loop); });
    if (m_thread.joinable())
        m_thread.join();
    g_main_loop_unref(m_loop);
    g_main_context_unref(m_context);
}

void GLibLoopThread::post(std::function<void()> job)
{
    // Always queued, never run on the calling thread.
    GSource* source = g_idle_source_new();
    // Idle sources default to a lower priority, where steady store traffic could hold jobs back.
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, runJob, new std::function<void()>(std::move(job)), deleteJob);
    g_source_attach(source, m_context);
    g_source_unref(source);
}

bool GLibLoopThread::run(std::function<void()> job, std::chrono::milliseconds limit)
{
    // Waiting here would block the very loop that has to run the job.
    if (isLoopThread()) {
        job();
        return true;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable signal;
        bool finished = false;
    };
    // Shared with the job, which may finish after a timed-out caller has left.
    auto done = std::make_shared<Done>();
    post([done, job = std::move(job)] {
        job();
        // Locked only after the job, so the caller can still return at its limit.
        std::lock_guard<std::mutex> lock(done->mutex);
        done->finished = true;
        done->signal.notify_all();
    });
    std::unique_lock<std::mutex> lock(done->mutex);
    return done->signal.wait_for(lock, limit, [&] { return done->finished; });
}

} // namespace calendar_service::provider::eds
