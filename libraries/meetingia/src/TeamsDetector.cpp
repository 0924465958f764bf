/*
 * Follows the Teams sharing frame with a state machine driven from two sides: window events record
 * the frame and move the state, while process() does the timed lookups and reports the sharing
 * changes. A frame already on screen is found by the Scanning pass and joins the same path as one
 * seen to appear. Both sides change the same members without a lock, so they must run on one
 * thread. The generation tag is shared by the whole process, not held per detector.
 */
#include "meetingia/TeamsDetector.h"

#include "meetingia/TeamsWindowRecognition.h"

#include <content_source/DisplayHelper.h>
#include <platform_utils/WindowsHelpers.h>
#include <windowevents/windowevents.h>

namespace meetingia {

namespace {
// The comparison in stepDue() is strict: after exactly 1000 ms a step is not yet due, after 1001
// ms it is.
constexpr std::chrono::milliseconds kStep(1000);
const char* const kBorderWindowClass = "ScreenBorderWindow";

// Any name that is not the classic one becomes "teams2.x", so callers check isTeamsProcessName()
// first.
void tagGeneration(const std::string& processName)
{
    ui_automation::setTeamsGenerationTag(ui_automation::isClassicTeamsProcessName(processName) ? "teams1.x" : "teams2.x");
}
} // namespace

TeamsDetector::TeamsDetector(Clock clock) : _clock(std::move(clock)) {}

bool TeamsDetector::isTeamsScreenBorderWindow(system_event::WindowInfo* info)
{
    if (!info)
        return false;
    const std::string processName = info->getProcessName(true);
    const bool teams = ui_automation::isTeamsProcessName(processName);
    // Runs before the class test, so any Teams window passed in can settle the generation; a tag
    // already set is kept.
    if (teams && ui_automation::getTeamsGenerationTag().empty())
        tagGeneration(processName);
    return teams && info->getClassName(true) == kBorderWindowClass;
}

bool TeamsDetector::findScreenBorderWindow()
{
    uint32_t found = 0;
    // The callback answers false to stop, having stored the window in `found`; with no hit
    // `_borderWindow` keeps its value.
    for (platform_utils::WindowHandle window : platform_utils::enumDesktopWindows())
        if (window != 0 && !ui_automation::findTeamsWindowProc(static_cast<uint32_t>(window), &found))
            break;
    if (found != 0)
        _borderWindow = found;
    return found != 0;
}

bool TeamsDetector::getSharedSource(uint32_t borderWindow, DetectedSource& source)
{
    if (platform_utils::isTopmostWindow(borderWindow)) {
        source = DetectedSource{content_source::helper::getPrimaryScreenId(), kSourceTypeDesktop};
        return true;
    }
    const platform_utils::WindowHandle below = platform_utils::getNextWindow(borderWindow);
    if (below == 0 || !platform_utils::isWindowVisible(below))
        return false;
    // A window source is identified by its handle, narrowed to a signed 32-bit number. When the
    // lookup fails, `source` is left untouched.
    source = DetectedSource{static_cast<int32_t>(below), kSourceTypeWindow};
    return true;
}

bool TeamsDetector::stepDue() const
{
    return _clock() - _stateTime > kStep;
}

void TeamsDetector::dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info)
{
    auto* windowEvent = dynamic_cast<system_event::WindowEventImpl*>(event);
    if (!windowEvent || !info)
        return;

    // The generation, once known, is reported once per reset cycle.
    const std::string tag = ui_automation::getTeamsGenerationTag();
    // `tag` is a copy taken before this event could set one, so the event that settles the
    // generation reports nothing and the next one does.
    if (!tag.empty() && !_toolReported) {
        if (auto l = listener())
            l->onToolVersionDetected(tag);
        // Set even when the listener is gone: the report is then dropped for this cycle, not
        // retried.
        _toolReported = true;
    } else if (tag.empty()) {
        const std::string processName = info->getProcessName(true);
        if (ui_automation::isTeamsProcessName(processName))
            tagGeneration(processName);
    }

    const auto window = static_cast<uint32_t>(windowEvent->hwnd);
    switch (windowEvent->eventType) {
    case system_event::EVENT_SYSTEM_FOREGROUND:
        if (!(info->getExStyle() & system_event::WS_EX_TOPMOST) && window == _borderWindow && _borderWindow != 0
            && ui_automation::isTeamsProcessName(info->getProcessName(false)))
            if (auto l = listener())
                l->onFocusDetected(Teams, static_cast<int32_t>(window));
        break;
    case system_event::EVENT_OBJECT_SHOW:
        if (isTeamsScreenBorderWindow(info)) {
            _state = SharePreparing;
            // Tells the listener that the frame was seen to appear; the scan passes false for a
            // share that was already running.
            _userTriggered = true;
            _borderWindow = window;
            _stateTime = _clock();
        }
        break;
    case system_event::EVENT_OBJECT_HIDE:
        // The handle alone decides, with no new look at class or process. Clearing it makes a
        // second hide of the same window do nothing.
        if (_borderWindow != 0 && window == _borderWindow) {
            _borderWindow = 0;
            _state = SharingStopped;
        }
        break;
    default:
        break;
    }
}

void TeamsDetector::process()
{
    DetectedSource source;
    switch (_state) {
    case Scanning:
        if (findScreenBorderWindow()) {
            // `_stateTime` is not stamped here, so after a reset() the 1000 ms run from that
            // reset, not from the find.
            _userTriggered = false;
            _state = SharePreparing;
        } else {
            _state = Idle;
        }
        break;
    case SharePreparing:
        if (!stepDue())
            break;
        if (getSharedSource(_borderWindow, source)) {
            if (auto l = listener()) {
                l->onSharingDetected(Teams, source.sourceId, source.sourceType, _userTriggered);
                // Reached with a live listener; without one the state stays and the next pass
                // tries again. `_stateTime` is left alone too, so the first check in Sharing is
                // already due on the next pass.
                _state = Sharing;
                _lastDetection = source;
            }
        } else {
            _stateTime = _clock();
        }
        break;
    case Switching:
        if (!stepDue())
            break;
        // Looks the source up afresh, so what is reported is the source of this moment: a change
        // seen at 5000 ms is reported after 6000 ms with whatever is shared then.
        if (getSharedSource(_borderWindow, source))
            if (auto l = listener()) {
                l->onSwitchSharingDetected(Teams, source.sourceId, source.sourceType, _userTriggered);
                _state = Sharing;
                _lastDetection = source;
            }
        _stateTime = _clock();
        break;
    case Sharing:
        if (!stepDue())
            break;
        // A failed lookup is ignored here: the share goes on until the frame is hidden.
        if (getSharedSource(_borderWindow, source) && source != _lastDetection)
            _state = Switching;
        _stateTime = _clock();
        break;
    case SharingStopped:
        if (auto l = listener()) {
            // Names the last reported source, since the frame is gone and cannot be asked any
            // more.
            l->onUnsharingDetected(Teams, _lastDetection.sourceId, _lastDetection.sourceType);
            _state = Unshared;
        }
        break;
    case Idle:
    case Unshared:
        break;
    }
}

void TeamsDetector::reset()
{
    _lastDetection = DetectedSource();
    // Sends the next process() back to the desktop search, which picks up a share still running.
    _state = Scanning;
    _stateTime = _clock();
    _userTriggered = false;
    // Emptied together with `_toolReported`, so the next Teams window settles the generation again
    // and it is reported anew.
    ui_automation::setTeamsGenerationTag("");
    _toolReported = false;
}

} // namespace meetingia
