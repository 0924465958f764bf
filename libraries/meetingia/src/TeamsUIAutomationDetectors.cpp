// The two Teams detectors by UI Automation: the meeting room and the popped-out content.
#include "meetingia/HostFlowDelegate.h"
#include "meetingia/TeamsMeetingRoomDetectorUIAutomation.h"
#include "meetingia/TeamsPopUpDetectorUIAutomation.h"

#include <platform_utils/SystemQueries.h>
#include <ui_automation/IUIAccessibility.h>
#include <windowevents/windowevents.h>

namespace meetingia {

bool TeamsMeetingRoomDetectorUIAutomation::detectWindow(int64_t windowId, int& windowType)
{
    if (!_accessibility)
        return false;
    windowType = _accessibility->getMeetingWindowType(windowId);
    reportMeetingArea(windowId);
    return windowType == ui_automation::Meeting;
}

void TeamsMeetingRoomDetectorUIAutomation::onWindowClosed(int64_t windowId)
{
    if (auto l = listener())
        l->onStopMeetingDetected(TeamsMeetingRoom, windowId);
}

void TeamsMeetingRoomDetectorUIAutomation::onWindowDetected(int64_t windowId, bool /*foregroundSeen*/)
{
    if (windowId == 0)
        return;
    if (auto l = listener())
        l->onStartMeetingDetected(TeamsMeetingRoom, windowId, "uia", _processName, localeCode(),
                                  std::to_string(platform_utils::getWindowsBuildNumber()));
}

void TeamsMeetingRoomDetectorUIAutomation::onWindowPolled(int64_t windowId)
{
    if (windowId == 0)
        return;
    const bool minimized = (system_event::WindowInfo::create(windowId)->getStyle() & system_event::WS_MINIMIZE) != 0;
    if (auto l = listener())
        l->onMeetingStatusUpdated(TeamsMeetingRoom, windowId, minimized);
    if (minimized || !_accessibility)
        return;
    if (const auto delegate = _hostFlowDelegate.lock()) {
        if (delegate->isHostFlowUser() && delegate->isFeature0Enabled() && _accessibility->hasStreamSeparateButton(windowId))
            _accessibility->invokeStreamSeparateButton(windowId);
    }
    reportMeetingArea(windowId);
}

void TeamsMeetingRoomDetectorUIAutomation::reportMeetingArea(int64_t windowId)
{
    if (windowId == 0 || !_accessibility)
        return;
    const auto delegate = _hostFlowDelegate.lock();
    if (!delegate || !delegate->isUltrawideAdvancedLayoutSupported())
        return;
    const int top = _accessibility->getTitleBarScreenOffsetY(windowId);
    if (auto l = listener())
        l->onMeetingAreaChanged(TeamsMeetingRoom, windowId, top);
}

bool TeamsPopUpDetectorUIAutomation::detectWindow(int64_t windowId, int& windowType)
{
    if (!_accessibility)
        return false;
    windowType = _accessibility->getMeetingWindowType(windowId);
    return windowType == ui_automation::SeparatedContent;
}

void TeamsPopUpDetectorUIAutomation::onWindowClosed(int64_t windowId)
{
    if (auto l = listener())
        l->onUnsharingDetected(TeamsPopUp, windowId, "Window");
}

void TeamsPopUpDetectorUIAutomation::onWindowDetected(int64_t windowId, bool foregroundSeen)
{
    if (windowId == 0)
        return;
    if (auto l = listener())
        l->onSharingDetected(TeamsPopUp, windowId, "Window", foregroundSeen);
}

void TeamsPopUpDetectorUIAutomation::onWindowPolled(int64_t windowId)
{
    if (windowId == 0 || !_accessibility)
        return;
    if (!_accessibility->hasStopPresentDialog(windowId))
        _accessibility->invokeCloseContentWindowButton(windowId);
}

} // namespace meetingia
