#pragma once

#include "screencast/StartCancel.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace platform::screencast {

// One answer of the conversation thread, waited for on the asking thread until it comes, the time is
// up or the wait is woken (a StartCancel, see PortalAnswerWake). Shared by both: the conversation may
// answer after the wait ended. Its lock is a leaf.
template <typename T>
class PortalAnswer {
public:
    // False when the answer came too late: the wait ended (abandon) or an answer was given before.
    bool give(T value)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_given || m_abandoned)
                return false;
            m_value = std::move(value);
            m_given = true;
        }
        m_changed.notify_all();
        return true;
    }
    void wake()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_woken = true;
        }
        m_changed.notify_all();
    }
    // True with the answer in *value; false when the time ran out or the wait was woken first.
    bool wait(int timeoutMs, T* value)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                           [this] { return m_given || m_woken; });
        if (!m_given)
            return false;
        *value = m_value;
        return true;
    }
    // No one waits any more: later answers are refused; one given meanwhile is handed back (else T()).
    T abandon()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_abandoned = true;
        return m_given ? m_value : T();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_given = false;
    bool m_woken = false;
    bool m_abandoned = false;
    T m_value{};
};

// Wakes an answer's wait when `cancel` (may be null) is cancelled, for as long as it lives.
template <typename T>
class PortalAnswerWake {
public:
    PortalAnswerWake(const std::shared_ptr<StartCancel>& cancel, const std::shared_ptr<PortalAnswer<T>>& answer)
        : m_cancel(cancel)
    {
        if (m_cancel)
            m_id = m_cancel->listen([answer] { answer->wake(); });
    }
    ~PortalAnswerWake()
    {
        if (m_cancel)
            m_cancel->forget(m_id);
    }
    PortalAnswerWake(const PortalAnswerWake&) = delete;
    PortalAnswerWake& operator=(const PortalAnswerWake&) = delete;

private:
    std::shared_ptr<StartCancel> m_cancel;
    uint64_t m_id = 0;
};

} // namespace platform::screencast
