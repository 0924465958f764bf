#pragma once

#include "windowevents/windowevents.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace system_event {

// Where events come from: started with the observer's queue function, which it calls from any
// thread and which only queues.
class WindowEventSource {
public:
    using Queue = std::function<void(uint32_t eventType, int64_t window, int32_t objectId, int32_t idChild)>;
    virtual ~WindowEventSource() = default;
    virtual void start(Queue queue) = 0;
};

// The dispatcher: sources and injectors only queue (under one mutex, waking the dispatch thread);
// the dispatch thread moves each batch out, describes show and focus windows, drops focus events
// of processes other than Zoom's, reads the accessible name of Zoom toolbars and calls the
// listener with no lock held. Commands Start/Stop/Close drive its state (nextState).
class WindowObserverImpl : public WindowEventObserver {
public:
    enum DispatchCommand { None = 0, Start = 1, Stop = 2, Close = 3 };
    enum DispatchState { Idle = 0, Running = 1, Stopped = 2, Closed = 3 };
    using InfoFactory = std::function<std::unique_ptr<WindowInfo>(int64_t)>;
    using AccessibleNameReader = std::function<std::string(int64_t window, int32_t objectId, int32_t idChild)>;

    // source: may be null (events then come only through queueEvent). The observer is running
    // when the constructor returns.
    explicit WindowObserverImpl(std::unique_ptr<WindowEventSource> source, InfoFactory infoFactory = nullptr,
                                AccessibleNameReader accessibleName = nullptr);
    ~WindowObserverImpl() override;

    void addListener(std::weak_ptr<EventListener> listener) override;
    void start();
    void stop();
    // Any thread: appends one event (the injector of focus events and of tests).
    void queueEvent(uint32_t eventType, int64_t window, int32_t objectId, int32_t idChild);

    static DispatchState nextState(DispatchState state, DispatchCommand command);
    // The Zoom toolbar classes; "zoom" (no extension) counts as "zoom.exe".
    static bool isZoomProcess(const std::string& processName);
    static bool isZoomToolbarClass(const std::string& className);

private:
    struct Record {
        uint32_t eventType;
        int64_t window;
        int32_t objectId;
        int32_t idChild;
        std::string name;
    };
    void eventDispatchThread();
    void processBatch();
    void command(DispatchCommand command);

    std::thread m_thread;
    std::deque<int> m_commands;
    std::list<Record> m_events;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    DispatchState m_state = Idle; // dispatch thread only
    std::weak_ptr<EventListener> m_listener;
    InfoFactory m_infoFactory;
    AccessibleNameReader m_accessibleName;
    std::unique_ptr<WindowEventSource> m_source;
};

} // namespace system_event
