#pragma once

// A clock that only moves when the test advances it; due timers fire in order, and the Qt events
// they cause (queued signals) are processed between them.
#include "clock/OneShotTimer.h"
#include "clock/TimerSource.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>

namespace managertest {

class ManualTimerSource : public client::TimerSource {
public:
    struct Timer : client::OneShotTimer {
        ManualTimerSource* source;
        std::function<void()> callback;
        bool active = false;
        qint64 due = 0;
        quint64 order = 0;
        explicit Timer(ManualTimerSource* s) : source(s) { source->m_timers.push_back(this); }
        ~Timer() override
        {
            auto& t = source->m_timers;
            t.erase(std::remove(t.begin(), t.end(), this), t.end());
        }
        void setCallback(std::function<void()> c) override { callback = std::move(c); }
        void start(int ms) override
        {
            active = true;
            due = source->m_now + ms;
            order = ++source->m_order;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }
    };

    qint64 nowMs() override { return m_now; }
    // The clock that runs while the machine sleeps: the monotonic one plus every sleep.
    qint64 sinceBootMs() override { return m_now + m_slept; }
    // The machine sleeps for ms: the monotonic clock and its timers stand still meanwhile.
    void sleep(qint64 ms) { m_slept += ms; }
    std::unique_ptr<client::OneShotTimer> createTimer() override { return std::make_unique<Timer>(this); }

    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        for (;;) {
            QCoreApplication::processEvents();
            Timer* next = nullptr;
            for (Timer* t : m_timers) {
                if (t->active && t->due <= target &&
                    (!next || t->due < next->due || (t->due == next->due && t->order < next->order)))
                    next = t;
            }
            if (!next)
                break;
            m_now = next->due;
            next->active = false;
            if (next->callback)
                next->callback();
        }
        m_now = target;
        QCoreApplication::processEvents();
    }

private:
    qint64 m_now = 0;
    qint64 m_slept = 0;
    quint64 m_order = 0;
    std::vector<Timer*> m_timers;
};

} // namespace managertest
