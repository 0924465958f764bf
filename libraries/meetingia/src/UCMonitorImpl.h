#pragma once

#include "meetingia/UCMonitor.h"
#include "meetingia/UCMonitorEnvironment.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace meetingia {

// Two locks, never held together by one thread except in the order _mutex then _queueMutex:
// - _queueMutex guards what the other threads hand over (commands, window events, the listener and
//   the delegate) and is held only briefly, so the observer's thread and the owner's thread never
//   wait for a detector (the Zoom border test can hold a pass for seconds);
// - _mutex is taken by the dispatch thread around every call into a detector and guards the
//   detectors, the window-description cache and the learned Teams locale. The destructor touches
//   them only after joining the thread.
class UCMonitorImpl : public UCMonitor {
public:
    UCMonitorImpl(bool writeLog, UCMonitorEnvironment environment);
    ~UCMonitorImpl() override;

    void onWindowEvent(std::unique_ptr<system_event::WindowEvent> event) override;
    void start() override;
    void stop() override;
    void setEventListener(std::weak_ptr<IUCAppDetector::EventListener> listener) override;
    void setHostFlowDelegate(std::weak_ptr<HostFlowDelegate> delegate) override;
    void setDetectorEnabled(IUCAppDetector::UCDetectionType type, bool enabled) override;

    static constexpr size_t kMaxWindowEvents = 4096;

private:
    enum CommandKind { NoCommand = 0, Start = 1, Stop = 2, Close = 3, SetEnabled = 4 };
    enum ThreadState { Idle = 0, Running = 1, Stopped = 2, Closed = 3 };
    struct Command {
        CommandKind kind = NoCommand;
        IUCAppDetector::UCDetectionType type = IUCAppDetector::Webex;
        bool enabled = false;
    };

    void createAccessibilities();
    void post(const Command& command);
    void eventDispatchThread();
    ThreadState nextThreadState(const Command& command, ThreadState state);
    void initApp();
    void deinitApp();
    void processPendingEvents();
    // With _mutex and _queueMutex held: the enable commands at the front of the queue.
    void applyLeadingEnableCommands();
    void checkTeamsLocaleSupport();
    void reportMeetingRoomInfo();
    std::unique_ptr<IUCAppDetector> makeTeamsTemplateDetector(int localeCode);
    void connect(IUCAppDetector& detector);

    const bool _writeLog;
    UCMonitorEnvironment _environment;
    std::thread _thread; // created by the first start on the owner's thread

    std::mutex _queueMutex;
    std::condition_variable _condition;
    std::deque<Command> _commands;
    std::deque<std::shared_ptr<system_event::WindowEvent>> _windowEvents;
    std::weak_ptr<IUCAppDetector::EventListener> _eventListener;
    std::weak_ptr<HostFlowDelegate> _hostFlowDelegate;

    std::mutex _mutex;
    ThreadState _threadState = Idle; // dispatch thread only
    std::unordered_map<int, std::shared_ptr<ui_automation::IUIAccessibility>> _accessibilities; // fixed after construction
    std::vector<std::unique_ptr<IUCAppDetector>> _detectors;
    std::unordered_map<int64_t, std::unique_ptr<system_event::WindowInfo>> _windowInfos;
    int _teamsLocaleCode = 0;
};

} // namespace meetingia
