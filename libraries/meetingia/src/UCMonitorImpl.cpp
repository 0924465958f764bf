#include "UCMonitorImpl.h"

#include "meetingia/HostFlowDelegate.h"
#include "meetingia/MeetingRoomInfo.h"
#include "meetingia/TeamsDetector.h"
#include "meetingia/TeamsDetectorUIAutomation.h"
#include "meetingia/TeamsMeetingRoomDetector.h"
#include "meetingia/WebexDetector.h"
#include "meetingia/ZoomDetector.h"
#include "meetingia/ZoomMeetingRoomDetector.h"

#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <ui_automation/IUIAccessibility.h>
#include <ui_automation/UIAccessibilityFactory.h>

#include <algorithm>

namespace meetingia {

namespace {
constexpr std::chrono::milliseconds kPassInterval(33);
}

namespace factory {

std::unique_ptr<UCMonitor> createUCMonitor(bool writeLog)
{
    return createUCMonitor(writeLog, UCMonitorEnvironment());
}

std::unique_ptr<UCMonitor> createUCMonitor(bool writeLog, UCMonitorEnvironment environment)
{
    return std::make_unique<UCMonitorImpl>(writeLog, std::move(environment));
}

} // namespace factory

UCMonitorImpl::UCMonitorImpl(bool writeLog, UCMonitorEnvironment environment)
    : _writeLog(writeLog), _environment(std::move(environment))
{
    if (!_environment.clock)
        _environment.clock = steadyClock();
    if (!_environment.accessibility)
        _environment.accessibility = &ui_automation::factory::createAccessibility;
    createAccessibilities();
}

UCMonitorImpl::~UCMonitorImpl()
{
    post(Command{Close});
    if (_thread.joinable())
        _thread.join();
}

void UCMonitorImpl::createAccessibilities()
{
    for (int kind : {1, 2}) {
        std::shared_ptr<ui_automation::IUIAccessibility> accessibility = _environment.accessibility(kind, _writeLog);
        if (accessibility && accessibility->getTeamsVersion() == kind)
            _accessibilities[kind] = std::move(accessibility);
    }
}

void UCMonitorImpl::onWindowEvent(std::unique_ptr<system_event::WindowEvent> event)
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    _windowEvents.push_back(std::move(event));
    if (_windowEvents.size() > kMaxWindowEvents)
        _windowEvents.pop_front();
}

void UCMonitorImpl::post(const Command& command)
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    _commands.push_back(command);
    _condition.notify_all();
}

void UCMonitorImpl::start()
{
    if (!_thread.joinable())
        _thread = std::thread([this] { eventDispatchThread(); });
    post(Command{Start});
    LOL_DEBUG << "[UCMonitorImpl::start]";
}

void UCMonitorImpl::stop()
{
    post(Command{Stop});
    LOL_DEBUG << "[UCMonitorImpl::stop]";
}

void UCMonitorImpl::setEventListener(std::weak_ptr<IUCAppDetector::EventListener> listener)
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    _eventListener = std::move(listener);
}

void UCMonitorImpl::setHostFlowDelegate(std::weak_ptr<HostFlowDelegate> delegate)
{
    std::lock_guard<std::mutex> lock(_queueMutex);
    _hostFlowDelegate = std::move(delegate);
}

void UCMonitorImpl::setDetectorEnabled(IUCAppDetector::UCDetectionType type, bool enabled)
{
    post(Command{SetEnabled, type, enabled});
}

void UCMonitorImpl::eventDispatchThread()
{
    for (;;) {
        Command command;
        {
            std::lock_guard<std::mutex> lock(_queueMutex);
            if (!_commands.empty()) {
                command = _commands.front();
                _commands.pop_front();
            }
        }
        if (command.kind == SetEnabled) {
            std::lock_guard<std::mutex> lock(_mutex);
            for (auto& detector : _detectors)
                if (detector->type() == command.type)
                    detector->setEnabled(command.enabled);
        }
        _threadState = nextThreadState(command, _threadState);
        auto commandPending = [this] { return !_commands.empty(); };
        switch (_threadState) {
        case Running: {
            processPendingEvents();
            std::unique_lock<std::mutex> lock(_queueMutex);
            _condition.wait_for(lock, kPassInterval, commandPending);
            break;
        }
        case Stopped: {
            std::unique_lock<std::mutex> lock(_queueMutex);
            if (_commands.empty()) {
                LOL_DEBUG << "[UCMonitorImpl::eventDispatchThread - Stopped]";
                _condition.wait(lock, commandPending);
            }
            break;
        }
        case Idle: {
            std::unique_lock<std::mutex> lock(_queueMutex);
            _condition.wait(lock, commandPending);
            break;
        }
        case Closed:
            LOL_DEBUG << "[UCMonitorImpl::eventDispatchThread - Closed]";
            return;
        }
    }
}

UCMonitorImpl::ThreadState UCMonitorImpl::nextThreadState(const Command& command, ThreadState state)
{
    if (command.kind == Close || state == Closed)
        return Closed;
    if (command.kind == Start) {
        if (state != Running)
            initApp();
        return Running;
    }
    if (command.kind == Stop) {
        if (state != Stopped)
            deinitApp();
        return Stopped;
    }
    return state;
}

void UCMonitorImpl::connect(IUCAppDetector& detector)
{
    std::weak_ptr<IUCAppDetector::EventListener> listener;
    std::weak_ptr<HostFlowDelegate> delegate;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        listener = _eventListener;
        delegate = _hostFlowDelegate;
    }
    detector.setEventListener(listener);
    detector.setHostFlowDelegate(delegate);
}

std::unique_ptr<IUCAppDetector> UCMonitorImpl::makeTeamsTemplateDetector(int localeCode)
{
    if (_environment.detectors.teamsMeetingRoom)
        return _environment.detectors.teamsMeetingRoom(localeCode);
    return std::make_unique<TeamsMeetingRoomDetector>(localeCode);
}

void UCMonitorImpl::initApp()
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::shared_ptr<HostFlowDelegate> delegate;
    {
        std::lock_guard<std::mutex> queueLock(_queueMutex);
        _windowEvents.clear();
        delegate = _hostFlowDelegate.lock();
    }
    _detectors.clear();

    const DetectorFactory& make = _environment.detectors;
    const UCMonitorEnvironment& env = _environment;
    _detectors.push_back(make.webex ? make.webex() : std::make_unique<WebexDetector>());
    _detectors.push_back(make.zoom ? make.zoom()
                                   : std::make_unique<ZoomDetector>(env.clock, env.captureSources, env.zoomCaptureWait));
    _detectors.push_back(make.teams ? make.teams() : std::make_unique<TeamsDetector>(env.clock));

    const bool integration = delegate && delegate->isHostFlowIntegrationEnabled();
    const bool feature0 = delegate && delegate->isFeature0Enabled();
    delegate.reset();
    if (integration) {
        const auto teams1 = _accessibilities.find(1);
        if (teams1 != _accessibilities.end() && isUIAutomationUsable(teams1->second->getTeamsVersion())
            && make.teamsMeetingRoomUIAutomation) {
            const auto teams2 = _accessibilities.find(2);
            const std::shared_ptr<ui_automation::IUIAccessibility> second =
                teams2 == _accessibilities.end() ? nullptr : teams2->second;
            std::unique_ptr<TeamsDetectorUIAutomation> meetingRoom = make.teamsMeetingRoomUIAutomation();
            meetingRoom->setAccessibilities(teams1->second, second);
            _detectors.push_back(std::move(meetingRoom));
            if (feature0 && make.teamsPopUpUIAutomation) {
                std::unique_ptr<TeamsDetectorUIAutomation> popUp = make.teamsPopUpUIAutomation();
                popUp->setAccessibilities(teams1->second, second);
                _detectors.push_back(std::move(popUp));
            }
            LOL_INFO << "[UCMonitorImpl::initApp - add uia detector]";
        } else {
            _detectors.push_back(makeTeamsTemplateDetector(0));
            LOL_INFO << "[UCMonitorImpl::initApp - add cv detector]";
        }
        _detectors.push_back(make.zoomMeetingRoom ? make.zoomMeetingRoom()
                                                  : std::make_unique<ZoomMeetingRoomDetector>(env.clock));
    }
    for (auto& detector : _detectors)
        connect(*detector);
}

void UCMonitorImpl::deinitApp()
{
    std::lock_guard<std::mutex> lock(_mutex);
    reportMeetingRoomInfo();
    for (auto& detector : _detectors)
        detector->reset();
    _teamsLocaleCode = 0;
    _windowInfos.clear();
}

void UCMonitorImpl::reportMeetingRoomInfo()
{
    std::shared_ptr<IUCAppDetector::EventListener> listener;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        listener = _eventListener.lock();
    }
    if (!listener)
        return;
    const std::string build = std::to_string(platform_utils::getWindowsBuildNumber());
    for (auto& detector : _detectors)
        if (const auto* info = dynamic_cast<const MeetingRoomInfo*>(detector.get()))
            listener->onMeetingRoomInfoUpdated(info->detectToolType(), info->processName(), _teamsLocaleCode, build);
}

void UCMonitorImpl::applyLeadingEnableCommands()
{
    while (!_commands.empty() && _commands.front().kind == SetEnabled) {
        const Command command = _commands.front();
        _commands.pop_front();
        for (auto& detector : _detectors)
            if (detector->type() == command.type)
                detector->setEnabled(command.enabled);
    }
}

void UCMonitorImpl::processPendingEvents()
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The events of this pass: those queued when it begins, so that a storm of new ones cannot
    // hold the detectors' periodic work back.
    std::deque<std::shared_ptr<system_event::WindowEvent>> events;
    {
        std::lock_guard<std::mutex> queueLock(_queueMutex);
        events.swap(_windowEvents);
    }
    for (std::shared_ptr<system_event::WindowEvent>& event : events) {
        {
            // An enable command given before the event was queued reaches the detectors first.
            std::lock_guard<std::mutex> queueLock(_queueMutex);
            applyLeadingEnableCommands();
        }
        auto* windowEvent = dynamic_cast<system_event::WindowEventImpl*>(event.get());
        if (!windowEvent)
            continue;
        const int64_t key = static_cast<int32_t>(windowEvent->hwnd);
        auto entry = _windowInfos.find(key);
        if (entry == _windowInfos.end())
            entry = _windowInfos.emplace(key, system_event::WindowInfo::create(key)).first;
        for (auto& detector : _detectors)
            if (entry->second && detector->isEnabled())
                detector->dispatchWindowEvent(windowEvent, entry->second.get());
        if (windowEvent->eventType == system_event::EVENT_OBJECT_DESTROY)
            _windowInfos.erase(entry);
    }
    {
        std::lock_guard<std::mutex> queueLock(_queueMutex);
        applyLeadingEnableCommands();
    }
    for (auto& detector : _detectors)
        if (detector->isEnabled())
            detector->process();
    checkTeamsLocaleSupport();
}

void UCMonitorImpl::checkTeamsLocaleSupport()
{
    if (_teamsLocaleCode != 0)
        return;
    bool supported = false;
    for (auto& detector : _detectors) {
        auto* uia = dynamic_cast<TeamsDetectorUIAutomation*>(detector.get());
        if (!uia)
            continue;
        _teamsLocaleCode = uia->localeCode();
        if (_teamsLocaleCode != 0) {
            supported = uia->isLocaleSupported();
            break;
        }
    }
    if (_teamsLocaleCode == 0)
        return;
    LOL_INFO << "[UCMonitorImpl::checkTeamsLocaleSupport] found teams localeCode = " << _teamsLocaleCode;
    if (supported) {
        LOL_INFO << "[UCMonitorImpl::checkTeamsLocaleSupport] - teams locale supported = " << _teamsLocaleCode;
        return;
    }
    _detectors.erase(std::remove_if(_detectors.begin(), _detectors.end(),
                                    [](const std::unique_ptr<IUCAppDetector>& detector) {
                                        return dynamic_cast<TeamsDetectorUIAutomation*>(detector.get()) != nullptr;
                                    }),
                     _detectors.end());
    std::unique_ptr<IUCAppDetector> templateDetector = makeTeamsTemplateDetector(_teamsLocaleCode);
    connect(*templateDetector);
    _detectors.push_back(std::move(templateDetector));
    LOL_INFO << "[UCMonitorImpl::checkTeamsLocaleSupport] switch to cv, not support locale = " << _teamsLocaleCode;
}

} // namespace meetingia
