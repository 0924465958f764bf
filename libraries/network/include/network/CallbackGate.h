#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace network {

// Lets close() promise that no callback runs once it has returned, without holding a lock while
// callbacks run (a callback may wait for the thread that closes).
// Every callback runs inside a Pass; close() marks the gate closed and waits until the passes of
// other threads have ended. Passes of the closing thread itself (close() called from a callback)
// are not waited for.
class CallbackGate {
public:
    class Pass {
    public:
        explicit Pass(CallbackGate& gate) : m_gate(gate), m_open(gate.enter()) {}
        ~Pass()
        {
            if (m_open)
                m_gate.leave();
        }
        explicit operator bool() const { return m_open; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        CallbackGate& m_gate;
        bool m_open;
    };

    bool isClosed() const { return m_closed; }
    // No pass opens any more; returns whether the gate was closed already.
    bool shut() { return m_closed.exchange(true); }
    // Waits until the passes of other threads have ended.
    void waitForPasses();

private:
    bool enter();
    void leave();
    int ownPasses() const;

    std::atomic<bool> m_closed{false};
    std::atomic<int> m_inFlight{0};
    std::mutex m_mutex;
    std::condition_variable m_left;
};

} // namespace network
