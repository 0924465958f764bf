#pragma once

#include <zkt/libconcurrency/eventsystem/observer_base.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace zkt::frameworks::eventsystem {
class EventBase;
class PublisherBase;
} // namespace zkt::frameworks::eventsystem

namespace zkt::frameworks::concurrency {

namespace ringbuffer {
template <typename T, typename Alloc>
class Queue;
} // namespace ringbuffer

// Moves events from the threads that post them to the one thread that processes them.
// Posting (receiveEvent) may happen on any number of threads: the post mutex makes them one
// producer of the event queue. processEvents and discardEvents run on one processing thread
// at a time, the consumer of the event queue. A handled event is parked in the free queue
// and dropped by the next post, so its last reference normally goes on a posting thread.
// A full event queue never loses an event: the poster waits in 5 ms slices (holding the
// post mutex) until the processing thread takes one. The first post that meets a full queue
// writes "WARNING: <name> event queue is full!" to standard output; the first later post that
// finds room at once ends that full period with "INFO: <name> received free event!". Hence a thread must not post to a full dispatcher
// whose events only it processes; the synchronous mode handles the owner thread's posts
// at once instead. Child dispatchers are processed after the own events.
class EventDispatcherBase : public eventsystem::ObserverBase {
public:
    using EventPtr = std::shared_ptr<eventsystem::EventBase>;

    explicit EventDispatcherBase(const std::string& name);
    EventDispatcherBase(const std::string& name, bool synchronous, uint32_t queueSize);
    // Leaves every publisher it registered at; children are not told.
    ~EventDispatcherBase() override;
    EventDispatcherBase(const EventDispatcherBase&) = delete;
    EventDispatcherBase& operator=(const EventDispatcherBase&) = delete;

    // The post.
    void receiveEvent(const EventPtr& event) override;
    // Handles the queued events in order, then the children's; stops at the first handler
    // that answers false (the rest stay queued) and returns that answer. A handler that
    // throws leaves its event at the front for the next call.
    virtual bool processEvents();
    virtual std::ostream& print(std::ostream& stream) const;

    // InvalidArgument "Invalid publisher!" for null.
    void registerAtPublisher(const eventsystem::PublisherBase* publisher);
    void unregisterFromPublisher(const eventsystem::PublisherBase* publisher);
    void addChildDispatcher(EventDispatcherBase* child);
    void removeChildDispatcher(EventDispatcherBase* child);
    // Moves every queued event unhandled to the free queue, here and in the children.
    void discardEvents();

    const std::string& name() const { return m_name; }
    uint32_t queuedEvents() const;

protected:
    // Handles one event; false stops processEvents. The base accepts and ignores it.
    virtual bool handleEvent(eventsystem::EventBase& event);
    // After a processEvents that found events.
    virtual void onEventsProcessed() {}

private:
    using EventQueue = ringbuffer::Queue<EventPtr, std::allocator<EventPtr>>;

    std::unique_ptr<EventQueue> m_eventQueue;
    std::unique_ptr<EventQueue> m_freeQueue;
    std::string m_name;
    std::set<EventDispatcherBase*> m_children;
    std::set<const eventsystem::PublisherBase*> m_publishers;
    std::mutex m_postMutex;
    bool m_synchronous = false;
    bool m_fullWarningGiven = false;
    uint32_t m_ownerThread = 0;
};

} // namespace zkt::frameworks::concurrency
