#pragma once

#include "upserver/touch/Timer.h"

#include <QObject>
#include <QTimer>

namespace lpconcretion {

// A QTimer of the thread that made it; its time-out calls the handler there.
class TimerQt : public QObject, public lpabstraction::Timer {
    Q_OBJECT
public:
    explicit TimerQt(lpabstraction::Timer::Handler* handler);

    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setSingleShotInterval(int ms) override;

private slots:
    void onTimeOut();

private:
    lpabstraction::Timer::Handler* m_handler; // not owned
    QTimer m_timer;
};

} // namespace lpconcretion
