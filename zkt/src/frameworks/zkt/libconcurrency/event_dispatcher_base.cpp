#include <zkt/libconcurrency/event_dispatcher_base.h>

#include <zkt/libbase/check.h>
#include <zkt/libconcurrency/eventsystem/event_base.h>
#include <zkt/libconcurrency/eventsystem/publisher_base.h>
#include <zkt/libconcurrency/ringbuffer/queue.h>
#include <zkt/libconcurrency/thread_id.h>

#include <iostream>

namespace zkt::frameworks::concurrency {

namespace {

constexpr uint32_t c_defaultQueueSize = 20;
constexpr uint32_t c_fullWaitMs = 5;

} // namespace

EventDispatcherBase::EventDispatcherBase(const std::string& name)
    : EventDispatcherBase(name, false, c_defaultQueueSize)
{
}

EventDispatcherBase::EventDispatcherBase(const std::string& name, bool synchronous, uint32_t queueSize)
    : m_eventQueue(std::make_unique<EventQueue>(queueSize)),
      m_freeQueue(std::make_unique<EventQueue>(queueSize + 1)),
      m_name(name),
      m_synchronous(synchronous),
      m_ownerThread(currentThreadId())
{
}

EventDispatcherBase::~EventDispatcherBase()
{
    for (const eventsystem::PublisherBase* publisher : m_publishers)
        const_cast<eventsystem::PublisherBase*>(publisher)->unregisterObserver(this);
    m_publishers.clear();
    m_children.clear();
    m_freeQueue.reset();
    m_eventQueue.reset();
}

void EventDispatcherBase::receiveEvent(const EventPtr& event)
{
    if (m_synchronous && currentThreadId() == m_ownerThread) {
        if (event)
            handleEvent(*event);
        return;
    }
    std::lock_guard<std::mutex> lock(m_postMutex);
    // Handled events die here, on the posting thread.
    m_freeQueue->skip(m_freeQueue->size());
    if (!m_eventQueue->full()) {
        if (m_fullWarningGiven) {
            // The first post that finds room again ends the full period; a later one warns anew.
            std::cout << "INFO: " << m_name << " received free event!\n" << std::flush;
            m_fullWarningGiven = false;
        }
    } else {
        if (!m_fullWarningGiven) {
            std::cout << "WARNING: " << m_name << " event queue is full!\n" << std::flush;
            m_fullWarningGiven = true;
        }
        while (m_eventQueue->full())
            m_eventQueue->readEvent().waitFor(c_fullWaitMs);
    }
    m_eventQueue->push_back(event);
}

bool EventDispatcherBase::processEvents()
{
    const bool hadEvents = !m_eventQueue->empty();
    bool result = true;
    bool stopped = false;
    while (!m_eventQueue->empty()) {
        EventPtr& front = m_eventQueue->at(0);
        result = front ? handleEvent(*front) : true;
        m_freeQueue->push_back(front);
        m_eventQueue->pop_front();
        if (!result) {
            stopped = true;
            break;
        }
    }
    if (!stopped) {
        // A copy: a child's handler may add or remove children.
        const std::set<EventDispatcherBase*> children = m_children;
        for (EventDispatcherBase* child : children) {
            result = child->processEvents();
            if (!result)
                break;
        }
    }
    if (hadEvents)
        onEventsProcessed();
    return result;
}

std::ostream& EventDispatcherBase::print(std::ostream& stream) const
{
    return stream << "EventDispatcherBase: name=" << m_name << ". ";
}

void EventDispatcherBase::registerAtPublisher(const eventsystem::PublisherBase* publisher)
{
    if (!publisher)
        ZKT_THROW(base::InvalidArgument, "Invalid publisher!");
    const_cast<eventsystem::PublisherBase*>(publisher)->registerObserver(this);
    m_publishers.insert(publisher);
}

void EventDispatcherBase::unregisterFromPublisher(const eventsystem::PublisherBase* publisher)
{
    if (m_publishers.erase(publisher) != 0)
        const_cast<eventsystem::PublisherBase*>(publisher)->unregisterObserver(this);
}

void EventDispatcherBase::addChildDispatcher(EventDispatcherBase* child)
{
    if (child)
        m_children.insert(child);
}

void EventDispatcherBase::removeChildDispatcher(EventDispatcherBase* child) { m_children.erase(child); }

void EventDispatcherBase::discardEvents()
{
    while (!m_eventQueue->empty()) {
        m_freeQueue->push_back(m_eventQueue->at(0));
        m_eventQueue->pop_front();
    }
    const std::set<EventDispatcherBase*> children = m_children;
    for (EventDispatcherBase* child : children)
        child->discardEvents();
}

uint32_t EventDispatcherBase::queuedEvents() const { return m_eventQueue->size(); }

bool EventDispatcherBase::handleEvent(eventsystem::EventBase& /*event*/) { return true; }

} // namespace zkt::frameworks::concurrency
