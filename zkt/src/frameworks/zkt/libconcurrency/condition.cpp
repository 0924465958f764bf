#include <zkt/libconcurrency/condition.h>

#include <cerrno>
#include <system_error>

namespace zkt::frameworks::concurrency {

namespace {

void requireOwned(const std::unique_lock<std::mutex>& lock)
{
    if (!lock.owns_lock())
        throw std::system_error(EPERM, std::generic_category(), "Condition: lock not owned");
}

} // namespace

void Condition::notifyAll()
{
    m_counter.fetch_add(1);
    m_condition.notify_all();
}

void Condition::notifyOne()
{
    m_counter.fetch_add(1);
    m_condition.notify_one();
}

void Condition::wait(std::unique_lock<std::mutex>& lock)
{
    requireOwned(lock);
    const int32_t seen = m_counter.load();
    while (m_counter.load() == seen)
        m_condition.wait(lock);
}

std::cv_status Condition::waitUntil(std::unique_lock<std::mutex>& lock, TimePoint deadline)
{
    requireOwned(lock);
    const int32_t seen = m_counter.load();
    for (;;) {
        const TimePoint now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return std::cv_status::timeout;
        if (m_condition.wait_for(lock, deadline - now) == std::cv_status::no_timeout && m_counter.load() != seen)
            return std::cv_status::no_timeout;
    }
}

} // namespace zkt::frameworks::concurrency
