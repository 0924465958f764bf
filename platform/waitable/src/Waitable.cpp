#include "waitable/Waitable.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

namespace platform::waitable {

Event::Event(bool manualReset, bool initiallySet)
    : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_manual(manualReset)
{
    if (initiallySet)
        set();
}

Event::~Event()
{
    if (m_fd >= 0)
        close(m_fd);
}

void Event::set()
{
    // The counter stays at 1 at most: a set event set again is still one signal.
    if (m_fd < 0 || isSet())
        return;
    const uint64_t one = 1;
    (void)!write(m_fd, &one, sizeof one);
}

void Event::reset()
{
    uint64_t value = 0;
    if (m_fd >= 0)
        (void)!read(m_fd, &value, sizeof value);
}

bool Event::isSet() const
{
    pollfd p{m_fd, POLLIN, 0};
    return m_fd >= 0 && poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

void Event::consume()
{
    if (!m_manual)
        reset();
}

namespace {

class SystemTimer : public OneShotTimer {
public:
    SystemTimer() : m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {}
    ~SystemTimer() override
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    void fireIn(std::chrono::milliseconds delay) override
    {
        itimerspec spec{};
        const auto ms = std::max<int64_t>(delay.count(), 1);
        spec.it_value.tv_sec = ms / 1000;
        spec.it_value.tv_nsec = (ms % 1000) * 1000000;
        timerfd_settime(m_fd, 0, &spec, nullptr);
    }
    int fd() const override { return m_fd; }
    void consume() override
    {
        uint64_t expirations = 0;
        (void)!read(m_fd, &expirations, sizeof expirations);
    }

private:
    int m_fd;
};

class SystemClock : public Clock {
public:
    std::unique_ptr<OneShotTimer> makeTimer() override { return std::make_unique<SystemTimer>(); }
    int waitAny(const std::vector<Waitable*>& objects, std::chrono::milliseconds timeout) override
    {
        std::vector<pollfd> fds;
        for (Waitable* w : objects)
            fds.push_back({w ? w->fd() : -1, POLLIN, 0});
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int wait = -1;
            if (timeout.count() >= 0)
                wait = static_cast<int>(std::max<int64_t>(
                    0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                           .count()));
            const int n = poll(fds.data(), fds.size(), wait);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return WaitFailed;
            if (n == 0)
                return WaitTimeout;
            for (size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents & POLLIN) {
                    objects[i]->consume();
                    return static_cast<int>(i);
                }
            return WaitFailed;
        }
    }
    void sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

} // namespace

std::shared_ptr<Clock> systemClock()
{
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace platform::waitable
