#pragma once

#include <memory>

namespace zkt::frameworks::eventsystem {

class EventBase;

// Receives the events of the publishers it is registered at, on the publishing thread.
class ObserverBase {
public:
    virtual ~ObserverBase() = default;
    virtual void receiveEvent(const std::shared_ptr<EventBase>& event) = 0;
    // A blocking observer stops a publisher from delivering to anyone.
    virtual bool isBlocking() const { return false; }
};

} // namespace zkt::frameworks::eventsystem
