#include "ui/WindowTitleWatch.h"

WindowTitleWatch::WindowTitleWatch(std::weak_ptr<system_event::WindowEventObserver::EventListener> next)
    : m_next(std::move(next))
{
}

void WindowTitleWatch::onWindowEvent(std::unique_ptr<system_event::WindowEvent> event)
{
    const auto* e = dynamic_cast<const system_event::WindowEventImpl*>(event.get());
    if (e && e->eventType == system_event::EVENT_OBJECT_NAMECHANGE)
        emit titleChanged(qint64(e->hwnd));
    if (e && (e->eventType == system_event::EVENT_OBJECT_DESTROY || e->eventType == system_event::EVENT_OBJECT_HIDE))
        emit windowGone(qint64(e->hwnd));
    if (const auto next = m_next.lock())
        next->onWindowEvent(std::move(event));
}
