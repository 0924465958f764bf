#include <zkt/libconcurrency/eventsystem/publisher_base.h>

#include <zkt/libconcurrency/eventsystem/event_base.h>
#include <zkt/libconcurrency/eventsystem/observer_base.h>

namespace zkt::frameworks::eventsystem {

PublisherBase::~PublisherBase()
{
    m_observers.clear();
    m_heldEvent.reset();
}

bool PublisherBase::acceptsEvent(const std::shared_ptr<EventBase>& /*event*/) const { return false; }

void PublisherBase::publish(const std::shared_ptr<EventBase>& event)
{
    if (m_held)
        return;
    for (const ObserverBase* observer : m_observers) {
        if (observer->isBlocking())
            return;
    }
    // Observers that register or unregister during the delivery do not change who gets it.
    const std::set<ObserverBase*> receivers = m_observers;
    for (ObserverBase* observer : receivers)
        observer->receiveEvent(event);
}

void PublisherBase::registerObserver(ObserverBase* observer)
{
    if (observer)
        m_observers.insert(observer);
}

void PublisherBase::unregisterObserver(ObserverBase* observer) { m_observers.erase(observer); }

void PublisherBase::holdEvents(const std::shared_ptr<EventBase>& event)
{
    m_held = true;
    m_heldEvent = event;
}

void PublisherBase::releaseHeldEvent()
{
    m_held = false;
    if (!m_heldEvent)
        return;
    const std::shared_ptr<EventBase> event = std::move(m_heldEvent);
    m_heldEvent.reset();
    publish(event);
}

bool PublisherBase::isBlocked() const
{
    if (m_held)
        return true;
    for (const ObserverBase* observer : m_observers) {
        if (observer->isBlocking())
            return true;
    }
    return false;
}

bool PublisherBase::isObserver(const ObserverBase* observer) const
{
    return m_observers.count(const_cast<ObserverBase*>(observer)) != 0;
}

} // namespace zkt::frameworks::eventsystem
