/*
 * Runs a PulseAudio connection on its own loop thread and lets other threads wait on it for a
 * limited time. ensureConnected starts the loop and connects on first use, or connects anew after
 * a loss; waitFor then waits for single operations, and both rely on waitUntil. Callers hold the
 * loop's lock around these calls, and callbacks wake them through signal.
 */
#include "PulseContext.h"

#include <lol/lol.h>

#include <pulse/mainloop-api.h>
#include <pulse/rtclock.h>
#include <pulse/timeval.h>

namespace audio {

namespace {

// Sits on the stack of waitUntil, which frees the timer before returning, so onDeadline cannot
// reach it later.
struct Deadline {
    PulseContext* owner;
    bool passed = false;
};

void onDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* deadline = static_cast<Deadline*>(userdata);
    deadline->passed = true;
    deadline->owner->signal();
}

void onContextState(pa_context*, void* userdata)
{
    static_cast<PulseContext*>(userdata)->signal();
}

bool isGood(pa_context* context)
{
    return context && PA_CONTEXT_IS_GOOD(pa_context_get_state(context));
}

} // namespace

PulseContext::PulseContext(const char* name) : m_name(name), m_loop(pa_threaded_mainloop_new()) {}

PulseContext::~PulseContext()
{
    if (!m_loop)
        return;
    if (m_started) {
        // The context is closed under the lock because the loop is still running. The lock must be
        // released before the stop, which waits for the loop's thread to end.
        lock();
        dropContext();
        unlock();
        pa_threaded_mainloop_stop(m_loop);
    }
    pa_threaded_mainloop_free(m_loop);
}

void PulseContext::lock()
{
    if (m_loop)
        pa_threaded_mainloop_lock(m_loop);
}

void PulseContext::unlock()
{
    if (m_loop)
        pa_threaded_mainloop_unlock(m_loop);
}

void PulseContext::signal()
{
    pa_threaded_mainloop_signal(m_loop, 0);
}

void PulseContext::dropContext()
{
    if (!m_context)
        return;
    // Callbacks go first, so that disconnecting does not call back into this object.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

bool PulseContext::ensureConnected(int timeoutMs)
{
    if (!m_loop)
        return false;
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    // A context that failed or ended cannot connect again, so it is replaced by a new one.
    dropContext();
    if (!m_started) {
        // The loop's thread takes the lock itself: release it while starting.
        unlock();
        const bool started = pa_threaded_mainloop_start(m_loop) == 0;
        lock();
        if (!started)
            return false;
        m_started = true;
    }
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), m_name);
    if (!m_context)
        return false;
    pa_context_set_state_callback(m_context, onContextState, this);
    // With this flag a missing server makes the connection fail instead of being launched.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        dropContext();
        return false;
    }
    const bool ready = waitUntil(
        [this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        },
        timeoutMs, "connect");
    if (!ready || pa_context_get_state(m_context) != PA_CONTEXT_READY) {
        dropContext();
        return false;
    }
    return true;
}

bool PulseContext::waitUntil(const std::function<bool()>& done, int timeoutMs, const char* what)
{
    Deadline deadline{this};
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    struct timeval when;
    pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(timeoutMs) * PA_USEC_PER_MSEC);
    pa_time_event* timer = api->time_new(api, &when, onDeadline, &deadline);
    bool result = false;
    for (;;) {
        // Tested before the deadline, so an answer that arrives together with the timeout still
        // counts.
        if (done()) {
            result = true;
            break;
        }
        if (deadline.passed) {
            LOL_WARNING << "[PulseContext::waitUntil] No answer of the sound server within " << timeoutMs << " ms ("
                        << what << ")";
            break;
        }
        // A lost connection ends the wait at once, since no answer can come any more.
        if (m_context && !isGood(m_context))
            break;
        // Releases the lock while sleeping, so callbacks can run, and takes it again before
        // returning. Any signal wakes it, hence the loop around the tests.
        pa_threaded_mainloop_wait(m_loop);
    }
    api->time_free(timer);
    return result;
}

// Takes over the caller's reference to the operation and releases it. A null operation, meaning
// the request could not be sent, counts as failure.
bool PulseContext::waitFor(pa_operation* operation, int timeoutMs, const char* what)
{
    if (!operation)
        return false;
    const bool done =
        waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; }, timeoutMs, what);
    // After this the operation's callback no longer fires, so it cannot touch the caller's
    // finished stack frame.
    if (!done)
        pa_operation_cancel(operation);
    // An operation that stopped running may also have been cancelled, so leaving the wait is not
    // proof of success.
    const bool completed = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    pa_operation_unref(operation);
    return done && completed;
}

} // namespace audio
