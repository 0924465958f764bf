#include "waitable/FakeClock.h"

#include <poll.h>

#include <algorithm>

namespace platform::waitable {

class FakeTimer : public OneShotTimer {
public:
    explicit FakeTimer(std::shared_ptr<FakeClock> clock) : m_clock(std::move(clock)), m_event(false)
    {
        std::lock_guard<std::mutex> lock(m_clock->m_mutex);
        m_clock->m_timers.push_back(this);
    }
    ~FakeTimer() override
    {
        std::lock_guard<std::mutex> lock(m_clock->m_mutex);
        m_clock->m_timers.erase(std::remove(m_clock->m_timers.begin(), m_clock->m_timers.end(), this),
                                m_clock->m_timers.end());
    }
    void fireIn(std::chrono::milliseconds delay) override
    {
        std::lock_guard<std::mutex> lock(m_clock->m_mutex);
        m_event.reset();
        m_due = m_clock->m_now + delay;
        m_armed = true;
    }
    int fd() const override { return m_event.fd(); }
    void consume() override { m_event.reset(); }

    // Under the clock's lock.
    void fireIfDue(std::chrono::milliseconds now)
    {
        if (m_armed && m_due <= now) {
            m_armed = false;
            m_event.set();
        }
    }

private:
    std::shared_ptr<FakeClock> m_clock;
    Event m_event;
    std::chrono::milliseconds m_due{0};
    bool m_armed = false;
};

std::unique_ptr<OneShotTimer> FakeClock::makeTimer()
{
    return std::make_unique<FakeTimer>(shared_from_this());
}

int FakeClock::waitAny(const std::vector<Waitable*>& objects, std::chrono::milliseconds timeout)
{
    std::chrono::milliseconds deadline;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        deadline = m_now + timeout;
        ++m_waiters;
    }
    std::vector<pollfd> fds;
    for (Waitable* w : objects)
        fds.push_back({w ? w->fd() : -1, POLLIN, 0});
    int result = WaitTimeout;
    for (;;) {
        for (auto& f : fds)
            f.revents = 0;
        const int n = poll(fds.data(), fds.size(), 2);
        if (n > 0) {
            for (size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents & POLLIN) {
                    objects[i]->consume();
                    result = static_cast<int>(i);
                    break;
                }
            break;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (timeout.count() >= 0 && m_now >= deadline)
            break;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_waiters;
    return result;
}

void FakeClock::sleep(std::chrono::milliseconds duration)
{
    advance(duration);
}

void FakeClock::advance(std::chrono::milliseconds step)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now += step;
    for (FakeTimer* t : m_timers)
        t->fireIfDue(m_now);
}

std::chrono::milliseconds FakeClock::now() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_now;
}

int FakeClock::waiters() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiters;
}

} // namespace platform::waitable
