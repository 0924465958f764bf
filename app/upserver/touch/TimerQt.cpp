/*
 * Passes a QTimer's timeout signal on to the handler as onTimeout(), which needs a running event
 * loop in the timer's thread.
 */
#include "upserver/touch/TimerQt.h"

namespace lpconcretion {

TimerQt::TimerQt(lpabstraction::Timer::Handler* handler)
    : m_handler(handler)
{
    connect(&m_timer, &QTimer::timeout, this, &TimerQt::onTimeOut);
}

void TimerQt::setSingleShotInterval(int ms)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(ms);
}

void TimerQt::onTimeOut()
{
    if (m_handler)
        m_handler->onTimeout();
}

} // namespace lpconcretion
