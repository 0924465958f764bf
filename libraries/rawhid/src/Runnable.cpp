#include "rawhid/Runnable.h"

namespace rawhid {

void Runnable::launch()
{
    uint8_t expected = Idle;
    if (!m_state.compare_exchange_strong(expected, Starting))
        return;
    m_state.store(Running);
    onLaunch();
}

void Runnable::halt()
{
    uint8_t expected = Running;
    if (!m_state.compare_exchange_strong(expected, Stopping))
        return;
    onHalt();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state.store(Idle);
    }
    m_idle.notify_all();
}

void Runnable::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_state.load() == Idle; });
}

} // namespace rawhid
