#include <zkt/libconcurrency/signal.h>

namespace zkt::frameworks::concurrency {

void Signal::notify()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_signalled = true;
    m_condition.notifyAll();
}

bool Signal::tryNotify()
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    m_signalled = true;
    m_condition.notifyAll();
    return true;
}

void Signal::release()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_released = true;
    m_condition.notifyAll();
}

void Signal::reset()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_signalled = false;
    m_waiting.exchange(false);
    m_released = false;
    m_condition.notifyAll();
}

bool Signal::isWaiting()
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    return lock.owns_lock() && m_waiting.load();
}

Signal::WaitResult Signal::wait() { return waitImpl(nullptr); }

Signal::WaitResult Signal::waitFor(uint32_t milliseconds)
{
    const TimePoint deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    return waitImpl(&deadline);
}

Signal::WaitResult Signal::waitUntil(TimePoint deadline) { return waitImpl(&deadline); }

Signal::WaitResult Signal::waitImpl(const TimePoint* deadline)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_released)
        return RELEASED;
    WaitResult result = SIGNALLED;
    while (!m_signalled) {
        m_waiting.exchange(true);
        bool timedOut = false;
        if (deadline)
            timedOut = m_condition.waitUntil(lock, *deadline) == std::cv_status::timeout;
        else
            m_condition.wait(lock);
        if (m_released) {
            result = RELEASED;
            break;
        }
        if (timedOut) {
            result = TIMEOUT;
            break;
        }
    }
    m_waiting.exchange(false);
    m_signalled = false;
    return result;
}

} // namespace zkt::frameworks::concurrency
