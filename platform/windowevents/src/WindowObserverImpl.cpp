#include "windowevents/WindowObserverImpl.h"

#include <lol/lol.h>

namespace system_event {

namespace {
const char* const kZoomToolbarClassNames[] = {"tooltips_class32", "ZPSelAppWndClass", "ZPFloatToolbarClass",
                                              "zShareSimpleToolbar"};
}

WindowObserverImpl::WindowObserverImpl(std::unique_ptr<WindowEventSource> source, InfoFactory infoFactory,
                                       AccessibleNameReader accessibleName)
    : m_infoFactory(infoFactory ? std::move(infoFactory) : InfoFactory(&make_window_info)),
      m_accessibleName(accessibleName ? std::move(accessibleName)
                                      : AccessibleNameReader([](int64_t, int32_t, int32_t) { return std::string(); })),
      m_source(std::move(source))
{
    if (m_source)
        m_source->start([this](uint32_t type, int64_t window, int32_t objectId, int32_t idChild) {
            queueEvent(type, window, objectId, idChild);
        });
    start();
}

WindowObserverImpl::~WindowObserverImpl()
{
    m_source.reset(); // no more queuing from the source's thread
    command(Close);
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener.reset();
    m_events.clear();
}

void WindowObserverImpl::addListener(std::weak_ptr<EventListener> listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listener = std::move(listener);
}

void WindowObserverImpl::start()
{
    if (!m_thread.joinable())
        m_thread = std::thread([this] { eventDispatchThread(); });
    command(Start);
    LOL_DEBUG << "[WindowObserverImpl::start]";
}

void WindowObserverImpl::stop()
{
    command(Stop);
    LOL_DEBUG << "[WindowObserverImpl::stop]";
}

void WindowObserverImpl::command(DispatchCommand command)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commands.push_back(command);
    m_wake.notify_all();
}

void WindowObserverImpl::queueEvent(uint32_t eventType, int64_t window, int32_t objectId, int32_t idChild)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(Record{eventType, window, objectId, idChild, std::string()});
    m_wake.notify_all();
}

WindowObserverImpl::DispatchState WindowObserverImpl::nextState(DispatchState state, DispatchCommand command)
{
    if (command == Close || state == Closed)
        return Closed;
    if (command == Start)
        return Running;
    if (command == Stop)
        return Stopped;
    return state;
}

bool WindowObserverImpl::isZoomProcess(const std::string& processName)
{
    return processName == "zoom.exe" || processName == "zoom";
}

bool WindowObserverImpl::isZoomToolbarClass(const std::string& className)
{
    for (const char* name : kZoomToolbarClassNames)
        if (className == name)
            return true;
    return false;
}

void WindowObserverImpl::eventDispatchThread()
{
    for (;;) {
        int next = None;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_commands.empty()) {
                next = m_commands.front();
                m_commands.pop_front();
            }
        }
        m_state = nextState(m_state, DispatchCommand(next));
        switch (m_state) {
        case Running: {
            processBatch();
            // Every event and command wakes the thread (queueEvent, command): it sleeps until one
            // comes, not polling 30 times a second while nothing happens.
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_commands.empty() || !m_events.empty(); });
            break;
        }
        case Stopped: {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_commands.empty()) {
                LOL_DEBUG << "[WindowObserverImpl::eventDispatchThread - Stopped]";
                m_wake.wait(lock, [this] { return !m_commands.empty(); });
            }
            break;
        }
        case Closed:
            LOL_DEBUG << "[WindowObserverImpl::eventDispatchThread - Closed]";
            return;
        case Idle: {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_commands.empty(); });
            break;
        }
        }
    }
}

void WindowObserverImpl::processBatch()
{
    std::list<Record> batch;
    std::weak_ptr<EventListener> weakListener;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_events.empty())
            return;
        batch.swap(m_events);
        weakListener = m_listener;
    }
    const std::shared_ptr<EventListener> listener = weakListener.lock();
    if (!listener)
        return;
    for (Record& record : batch) {
        if (record.eventType == EVENT_OBJECT_SHOW || record.eventType == EVENT_OBJECT_FOCUS) {
            const std::unique_ptr<WindowInfo> info = m_infoFactory(record.window);
            const std::string className = info ? info->getClassName(true) : std::string();
            const std::string processName = info ? info->getProcessName(true) : std::string();
            const bool zoom = isZoomProcess(processName);
            if (zoom && isZoomToolbarClass(className))
                record.name = m_accessibleName(record.window, record.objectId, record.idChild);
            if (record.eventType == EVENT_OBJECT_FOCUS && !zoom)
                continue;
        }
        auto event = std::make_unique<WindowEventImpl>();
        event->eventType = record.eventType;
        event->hwnd = record.window;
        event->objectId = record.objectId;
        event->idChild = record.idChild;
        event->accObj = std::move(record.name);
        listener->onWindowEvent(std::move(event));
    }
}

} // namespace system_event
