#include "meetingia/WebexDetector.h"

#include "meetingia/DetectedSource.h"

#include <content_source/DisplayHelper.h>
#include <windowevents/windowevents.h>

namespace meetingia {

namespace {
// The three tests in this order, stopping at the first that fails.
bool isSharingWindow(system_event::WindowInfo* info)
{
    return info->getProcessName(false) == "atmgr.exe" && info->getClassName(true) == "CiscoUIFrame"
        && info->getWindowName(true) == "DlgFITMain";
}
} // namespace

void WebexDetector::dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info)
{
    auto* windowEvent = dynamic_cast<system_event::WindowEventImpl*>(event);
    if (!windowEvent || !info)
        return;
    if (windowEvent->eventType == system_event::EVENT_OBJECT_SHOW && isSharingWindow(info))
        _state = Shown;
    else if (windowEvent->eventType == system_event::EVENT_OBJECT_HIDE && isSharingWindow(info))
        _state = Hidden;
}

void WebexDetector::process()
{
    if (_state == Shown) {
        if (auto listener = _eventListener.lock())
            listener->onSharingDetected(Webex, content_source::helper::getPrimaryScreenId(), kSourceTypeDesktop, true);
        _state = SharingReported;
    } else if (_state == Hidden) {
        if (auto listener = _eventListener.lock())
            listener->onUnsharingDetected(Webex, content_source::helper::getPrimaryScreenId(), kSourceTypeDesktop);
        _state = UnsharingReported;
    }
}

} // namespace meetingia
