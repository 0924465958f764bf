#include "osa/Factory.h"

#include <stdexcept>

struct osaTimerCell {
    std::unique_ptr<osa::TimerInterface> object;
};

namespace osa {

namespace {
std::chrono::steady_clock::time_point after(uint64_t intervalMs)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(intervalMs);
}
} // namespace

Timer::Timer(uint32_t mode, osaTimerCallback callback, void* context)
    : m_mode(mode), m_callback(callback), m_context(context)
{
    if (!callback)
        throw std::invalid_argument("Please provide a callbackFunction");
    m_worker = std::thread([this] { run(); });
}

Timer::~Timer()
{
    m_stopRequest.exchange(true);
    stop();
    if (m_worker.joinable())
        m_worker.join();
}

uint32_t Timer::start(uint32_t intervalMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_intervalMs = intervalMs;
        m_armed = true;
        m_deadline = after(m_intervalMs);
        ++m_generation;
    }
    m_changed.notify_all();
    return osaStatusOK;
}

// A disarmed worker has nothing to look at again (it waits for a start, or runs a callback whose
// re-arm the generation already blocks): it is woken only when the timer was armed or is being
// destroyed. The packetizer stops its timer on every send, so this spares a thread wake-up each.
uint32_t Timer::stop()
{
    bool wake;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wake = m_armed || m_stopRequest.load();
        m_armed = false;
        ++m_generation;
    }
    if (wake)
        m_changed.notify_all();
    return osaStatusOK;
}

void Timer::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_stopRequest.load())
            return;
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() >= m_deadline) {
            m_armed = false;
            const uint64_t generation = m_generation;
            lock.unlock();
            m_callback(m_context);
            lock.lock();
            // A start or stop made while the callback ran has already set the timer's next state.
            if (m_mode == osaTimerPeriodic && generation == m_generation) {
                m_armed = true;
                m_deadline = after(m_intervalMs);
            }
            continue;
        }
        m_changed.wait_until(lock, m_deadline);
    }
}

std::unique_ptr<TimerInterface> Factory::createTimer(uint32_t mode, osaTimerCallback callback, void* context)
{
    return m_timerCreator ? m_timerCreator(mode, callback, context) : std::make_unique<Timer>(mode, callback, context);
}

} // namespace osa

osaTimerHandle osa_timer_create(uint32_t mode, osaTimerCallback callback, void* context)
{
    auto timer = osa::Factory::instance().createTimer(mode, callback, context);
    return new osaTimerCell{std::move(timer)};
}

uint32_t osa_timer_start(osaTimerHandle timer, uint32_t intervalMs)
{
    if (!timer || !timer->object)
        return osaStatusInvalidParameter;
    return timer->object->start(intervalMs);
}

uint32_t osa_timer_stop(osaTimerHandle timer)
{
    if (!timer || !timer->object)
        return osaStatusInvalidParameter;
    return timer->object->stop();
}

uint32_t osa_timer_destroy(osaTimerHandle timer)
{
    if (!timer)
        return osaStatusInvalidParameter;
    delete timer;
    return osaStatusOK;
}
