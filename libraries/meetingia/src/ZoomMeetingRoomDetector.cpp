#include "meetingia/ZoomMeetingRoomDetector.h"

#include "meetingia/DetectedSource.h"
#include "meetingia/HostFlowDelegate.h"

#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <platform_utils/WindowsHelpers.h>
#include <windowevents/windowevents.h>

namespace meetingia {

namespace {
constexpr std::chrono::milliseconds kMonitorStep(2000);
const char* const kZoomProcess = "zoom.exe";

bool hasVideoContainerOnFirstChildChain(uint32_t window)
{
    platform_utils::WindowHandle child = platform_utils::getFirstChildWindow(window);
    for (int depth = 0; child != 0 && depth < 64; ++depth) {
        if (system_event::WindowInfo::create(static_cast<int32_t>(child))->getClassName(true) == "VideoContainerWndClass")
            return true;
        child = platform_utils::getFirstChildWindow(child);
    }
    return false;
}

bool isVisible(uint32_t window)
{
    return platform_utils::isWindowVisible(window);
}
} // namespace

ZoomMeetingRoomDetector::ZoomMeetingRoomDetector(Clock clock) : _clock(std::move(clock)) {}

ZoomMeetingRoomDetector::WindowKind ZoomMeetingRoomDetector::classify(system_event::WindowInfo* info)
{
    if (!info || info->getProcessName(false) != kZoomProcess)
        return Other;
    const std::string className = info->getClassName(true);
    if (className == "ZPContentViewWndClass")
        return ContentView;
    const std::string title = info->getWindowName(true);
    if (title == "zFloatSizableParentWndCls"
        || (className == "ZPFloatVideoWndClass"
            && hasVideoContainerOnFirstChildChain(static_cast<uint32_t>(info->getHandle()))))
        return FloatingVideo;
    if (title == "VideoPortContainer")
        return VideoPort;
    return Other;
}

bool ZoomMeetingRoomDetector::gateClosed()
{
    const std::shared_ptr<HostFlowDelegate> delegate = _hostFlowDelegate.lock();
    return delegate && !delegate->isFeature4Enabled();
}

void ZoomMeetingRoomDetector::dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info)
{
    auto* e = dynamic_cast<system_event::WindowEventImpl*>(event);
    if (!e || e->hwnd == 0 || !info)
        return;
    if (gateClosed() || _toolbarWindow != 0)
        return;
    const auto window = static_cast<uint32_t>(e->hwnd);
    if ((e->eventType != system_event::EVENT_SYSTEM_FOREGROUND && e->eventType != system_event::EVENT_OBJECT_SHOW)
        || window == _container)
        return;
    const WindowKind kind = classify(info);
    if (kind == Other)
        return;
    _windows[static_cast<int32_t>(window)] = Entry{kind, window};
    _state = Monitoring;
}

uint32_t ZoomMeetingRoomDetector::chooseContainer()
{
    for (const auto& [key, entry] : _windows)
        if (entry.kind == VideoPort && isVisible(entry.window)
            && (system_event::WindowInfo::create(key)->getStyle() & system_event::WS_POPUP))
            return entry.window;
    for (const auto& [key, entry] : _windows)
        if (entry.kind == FloatingVideo && isVisible(entry.window))
            return entry.window;
    for (const auto& [key, entry] : _windows)
        if (entry.kind == ContentView && isVisible(entry.window))
            return entry.window;
    return 0;
}

uint32_t ZoomMeetingRoomDetector::findVisibleFloatingToolbar()
{
    for (platform_utils::WindowHandle window : platform_utils::enumDesktopWindows()) {
        const auto info = system_event::WindowInfo::create(static_cast<int32_t>(window));
        if (info->getProcessName(false) == kZoomProcess && info->getClassName(true) == "ZPFloatToolbarClass"
            && isVisible(static_cast<uint32_t>(window)))
            return static_cast<uint32_t>(window);
    }
    return 0;
}

void ZoomMeetingRoomDetector::process()
{
    if (_container != 0 && !platform_utils::isWindow(_container)) {
        if (auto listener = _eventListener.lock()) {
            listener->onUnsharingDetected(Zoom, static_cast<int32_t>(_container), kSourceTypeWindow);
            listener->onStopMeetingDetected(ZoomMeetingRoom, static_cast<int32_t>(_container));
        }
        _container = 0;
        _sharedPopup = 0;
        _windows.clear();
        _state = Waiting;
    }
    if (_toolbarWindow != 0 && !isVisible(_toolbarWindow))
        _toolbarWindow = 0;
    if (gateClosed())
        return;

    switch (_state) {
    case Scanning:
        for (platform_utils::WindowHandle window : platform_utils::enumDesktopWindows()) {
            const auto info = system_event::WindowInfo::create(static_cast<int32_t>(window));
            const WindowKind kind = classify(info.get());
            if (kind != Other)
                _windows[static_cast<int32_t>(window)] = Entry{kind, static_cast<uint32_t>(window)};
        }
        if (chooseContainer() != 0) {
            _toolbarWindow = findVisibleFloatingToolbar();
            _state = _toolbarWindow != 0 ? Waiting : Monitoring;
        } else {
            _state = Waiting;
        }
        break;
    case Monitoring:
        if (_clock() - _stateTime > kMonitorStep) {
            const uint32_t container = chooseContainer();
            if (container != 0 && container != _container) {
                _state = _container != 0 ? MeetingSwitched : MeetingDetected;
                _container = container;
            }
            autoContentSwitch();
            _stateTime = _clock();
        }
        break;
    case MeetingDetected: {
        const uint32_t container = chooseContainer();
        LOL_DEBUG << "[ZoomMeetingRoomDetector::process] meeting room detected =" << container;
        if (auto listener = _eventListener.lock())
            listener->onStartMeetingDetected(ZoomMeetingRoom, static_cast<int32_t>(container), "winapi", kZoomProcess,
                                             0, std::to_string(platform_utils::getWindowsBuildNumber()));
        _state = Monitoring;
        break;
    }
    case MeetingSwitched: {
        const uint32_t container = chooseContainer();
        LOL_DEBUG << "[ZoomMeetingRoomDetector::process] meeting room switched =" << container;
        if (auto listener = _eventListener.lock())
            listener->onMeetingRoomLayoutChanged(ZoomMeetingRoom, static_cast<int32_t>(container));
        _state = Monitoring;
        for (const auto& [key, entry] : _windows)
            LOL_DEBUG << "[ZoomMeetingRoomDetector::process] container id" << entry.window
                      << ", isVisible=" << isVisible(entry.window);
        break;
    }
    case Waiting:
        break;
    }
}

void ZoomMeetingRoomDetector::autoContentSwitch()
{
    uint32_t content = 0;
    for (const auto& [key, entry] : _windows)
        if (entry.kind == ContentView && isVisible(entry.window)) {
            content = entry.window;
            break;
        }
    if (content == 0)
        return;
    if (_sharedPopup == 0) {
        if (content == _container)
            return;
        if (auto listener = _eventListener.lock()) {
            LOL_DEBUG << "[ZoomMeetingRoomDetector::autoContentSwitch] Popup onSharingDetected ";
            if (auto delegate = _hostFlowDelegate.lock())
                listener->onSharingDetected(Zoom, static_cast<int32_t>(content), kSourceTypeWindow,
                                            delegate->isHostFlowUser());
        }
        _sharedPopup = content;
    } else if (content == _container) {
        if (auto listener = _eventListener.lock()) {
            LOL_DEBUG << "[ZoomMeetingRoomDetector::autoContentSwitch] Popup onUnsharingDetected ";
            listener->onUnsharingDetected(Zoom, static_cast<int32_t>(content), kSourceTypeWindow);
        }
        _sharedPopup = 0;
    }
}

void ZoomMeetingRoomDetector::reset()
{
    _windows.clear();
    _state = Scanning;
    _container = 0;
    _sharedPopup = 0;
    _stateTime = _clock();
}

} // namespace meetingia
