#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QObject;

namespace client {

// Runs work on the thread of a context object (the application object: the GUI thread) for the
// REST request threads. Waits are bounded: a waiter gives up after the time-out, and shutDown()
// releases every waiter at once, so destroying the owner on the GUI thread never waits on work
// that needs that very thread. Results live in shared state, not on the waiter's stack: work
// that finishes late writes into memory that is still owned. Work that reaches the GUI thread
// after shutDown() is skipped.
class GuiThreadInvoker {
public:
    // Returns the context object, or null when there is none (nothing runs then).
    using ContextProvider = std::function<QObject*()>;

    explicit GuiThreadInvoker(ContextProvider context,
                              std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    ~GuiThreadInvoker();
    GuiThreadInvoker(const GuiThreadInvoker&) = delete;
    GuiThreadInvoker& operator=(const GuiThreadInvoker&) = delete;

    // Releases every waiter and makes later calls fail at once. Any thread.
    void shutDown();
    // Queues work without waiting (runs it at once on the context's own thread). False when there
    // is no context or after shutDown().
    bool post(std::function<void()> work);

    // Runs work there and waits for its result; nothing on time-out, shut-down or no context.
    template <typename T>
    std::optional<T> call(std::function<T()> work)
    {
        auto slot = std::make_shared<Slot<T>>();
        auto gate = m_gate;
        const bool posted = post([gate, slot, work = std::move(work)] {
            T value = work();
            std::lock_guard<std::mutex> lock(gate->mutex);
            slot->value = std::move(value);
            gate->changed.notify_all();
        });
        if (!posted)
            return std::nullopt;
        std::unique_lock<std::mutex> lock(gate->mutex);
        const bool answered = gate->changed.wait_for(
            lock, m_timeout, [&] { return slot->value.has_value() || gate->shuttingDown; });
        if (!slot->value) {
            if (!answered)
                reportTimeout();
            return std::nullopt;
        }
        return std::move(slot->value);
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool shuttingDown = false;
    };
    template <typename T>
    struct Slot {
        std::optional<T> value;
    };

    void reportTimeout() const;

    ContextProvider m_context;
    std::chrono::milliseconds m_timeout;
    std::shared_ptr<Gate> m_gate;
};

} // namespace client
