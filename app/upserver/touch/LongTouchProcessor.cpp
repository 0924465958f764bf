/*
 * Decides for each gesture between a right click and the tap path. process() stores a down and
 * starts the timer; then either an early up or a real move stops the timer and replays the stored
 * down to m_next, or onTimeout() sends the right click to m_mouse and m_forwarding stays false.
 */
#include "upserver/touch/LongTouchProcessor.h"

namespace lptouch {

LongTouchProcessor::LongTouchProcessor(const TimerFactory& makeTimer)
    : m_timer(makeTimer(this))
{
    m_timer->setSingleShotInterval(static_cast<int>(kLongTouchTime));
}

void LongTouchProcessor::process(TouchEvent& event)
{
    if (event.type == TouchEvent::Down) {
        m_forwarding = false;
        m_downEvent = event;
        m_timer->start();
    }
    const bool upEarly = event.type == TouchEvent::Up && m_timer->isActive();
    // A distance of 436 on either axis still counts as staying, 437 does not. A move stamped 500
    // ms or more after the down also forwards, if the time-out has not been delivered yet.
    const bool moveAway = event.type == TouchEvent::Move && m_timer->isActive()
        && !(event.time - m_downEvent.time < kLongTouchTime && distance(event.x, m_downEvent.x) <= kLongTouchDistance
             && distance(event.y, m_downEvent.y) <= kLongTouchDistance);
    if (!m_forwarding) {
        if (upEarly || moveAway) {
            m_timer->stop();
            m_forwarding = true;
            if (m_next)
                m_next->process(m_downEvent);
        }
        // After a time-out the timer is inactive, so neither condition above can hold, and the
        // moves and the up of that gesture end here.
        if (!m_forwarding)
            return;
    }
    if (m_next)
        m_next->process(event);
}

// The finger stayed: a right click where it went down; the rest of the gesture is swallowed.
void LongTouchProcessor::onTimeout()
{
    if (!m_mouse)
        return;
    // The first event has no button, so the pointer is in place before the right button goes down.
    MouseEvent move{m_downEvent.x, m_downEvent.y, false, false, false};
    MouseEvent press{m_downEvent.x, m_downEvent.y, false, true, false};
    MouseEvent release{m_downEvent.x, m_downEvent.y, false, false, false};
    m_mouse->process(move);
    m_mouse->process(press);
    m_mouse->process(release);
}

} // namespace lptouch
