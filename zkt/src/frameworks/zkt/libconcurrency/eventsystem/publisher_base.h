#pragma once

#include <memory>
#include <set>

namespace zkt::frameworks::eventsystem {

class EventBase;
class ObserverBase;

// Hands every published event to its registered observers, in address order, on the
// publishing thread. Takes no lock: registration, holding and publishing on one publisher
// must not overlap. A publisher must outlive the dispatchers registered at it (or they must
// unregister first), since a dispatcher's destructor calls back into its publishers.
class PublisherBase {
public:
    PublisherBase() = default;
    // Forgets the observers without telling them.
    virtual ~PublisherBase();
    PublisherBase(const PublisherBase&) = delete;
    PublisherBase& operator=(const PublisherBase&) = delete;

    // The base accepts nothing; no operation of the toolbox asks.
    virtual bool acceptsEvent(const std::shared_ptr<EventBase>& event) const;
    // Nothing while held; nothing when an observer is blocking; else every observer
    // registered at the start of the call receives the event.
    virtual void publish(const std::shared_ptr<EventBase>& event);

    void registerObserver(ObserverBase* observer);
    void unregisterObserver(ObserverBase* observer);
    // Holds publishing and keeps this one event for releaseHeldEvent (an earlier one is dropped).
    void holdEvents(const std::shared_ptr<EventBase>& event);
    // Ends the hold and publishes the kept event, if any, then drops it.
    void releaseHeldEvent();
    bool isBlocked() const;
    bool isObserver(const ObserverBase* observer) const;

private:
    std::set<ObserverBase*> m_observers;
    bool m_held = false;
    std::shared_ptr<EventBase> m_heldEvent;
};

} // namespace zkt::frameworks::eventsystem
