#pragma once

#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <functional>

namespace audio {

// One connection to the sound server: a threaded main loop and its context. Connects on demand
// (never starting a server: PA_CONTEXT_NOAUTOSPAWN) and again after the server went away. Every
// wait is bounded and says so in the log when it expires.
//
// Threads: the context and everything made on it are used only under lock() (the loop's own
// thread holds it while it runs callbacks); callbacks run on the loop's thread and must not lock.
class PulseContext {
public:
    explicit PulseContext(const char* name);
    ~PulseContext();
    PulseContext(const PulseContext&) = delete;
    PulseContext& operator=(const PulseContext&) = delete;

    void lock();
    void unlock();
    // With the lock held: connects when needed; false when no server answers within timeoutMs.
    bool ensureConnected(int timeoutMs = 2000);
    pa_context* context() const { return m_context; }
    pa_threaded_mainloop* loop() const { return m_loop; }

    // With the lock held: waits until done() holds, the context fails or timeoutMs passes; false
    // unless done() held. Callbacks that change what done() reads call signal().
    bool waitUntil(const std::function<bool()>& done, int timeoutMs, const char* what);
    // With the lock held: waits for an operation (and drops it); false when it did not complete.
    bool waitFor(pa_operation* operation, int timeoutMs, const char* what);
    // From a callback on the loop's thread: wakes waiters.
    void signal();

    // RAII holder of the lock.
    class Locker {
    public:
        explicit Locker(PulseContext& context) : m_context(context) { m_context.lock(); }
        ~Locker() { m_context.unlock(); }
        Locker(const Locker&) = delete;
        Locker& operator=(const Locker&) = delete;

    private:
        PulseContext& m_context;
    };

private:
    void dropContext();

    const char* m_name;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    bool m_started = false;
};

} // namespace audio
