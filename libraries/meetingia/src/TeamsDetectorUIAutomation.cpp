#include "meetingia/TeamsDetectorUIAutomation.h"

#include "meetingia/TeamsWindowRecognition.h"

#include <lol/lol.h>
#include <platform_utils/WindowsHelpers.h>
#include <ui_automation/IUIAccessibility.h>
#include <windowevents/windowevents.h>

namespace meetingia {

namespace {
constexpr std::chrono::seconds kCandidateSpacing(1);
constexpr std::chrono::milliseconds kPollInterval(1000);

bool keepsCandidate(int windowType)
{
    return windowType == ui_automation::Unknown || windowType == ui_automation::PreparingMeetingRoom;
}
} // namespace

TeamsDetectorUIAutomation::TeamsDetectorUIAutomation(Clock clock) : _clock(std::move(clock)), _lastPollTime(_clock())
{
}

TeamsDetectorUIAutomation::~TeamsDetectorUIAutomation() = default;

void TeamsDetectorUIAutomation::setAccessibilities(std::shared_ptr<ui_automation::IUIAccessibility> teams1,
                                                   std::shared_ptr<ui_automation::IUIAccessibility> teams2)
{
    _teams1Accessibility = std::move(teams1);
    _teams2Accessibility = std::move(teams2);
}

bool TeamsDetectorUIAutomation::isLocaleSupported()
{
    return _accessibility && _accessibility->isLocaleSupported(_localeCode);
}

void TeamsDetectorUIAutomation::dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info)
{
    auto* windowEvent = dynamic_cast<system_event::WindowEventImpl*>(event);
    if (!windowEvent || !info || windowEvent->eventType != system_event::EVENT_SYSTEM_FOREGROUND)
        return;
    const int64_t windowId = static_cast<int32_t>(windowEvent->hwnd);
    if (!ui_automation::findTeamsMainWindow(windowId))
        return;
    auto record = _windows.find(windowId);
    if (record == _windows.end())
        record = _windows.emplace(windowId, TeamsWindowRecord{windowId, false, true, false, _clock()}).first;
    record->second.foregroundSeen = true;
    for (const auto& [id, known] : _windows)
        if (known.detected)
            return;
    startDetecting(windowId);
}

void TeamsDetectorUIAutomation::process()
{
    removeClosedWindows();
    switch (_state) {
    case Collecting:
        collectTeamsWindows();
        _state = Searching;
        break;
    case Searching:
        if (const int64_t id = nextCandidateWindow())
            startDetecting(id);
        break;
    case Detected: {
        const auto record = _windows.find(_currentWindowId);
        if (record != _windows.end()) {
            onWindowDetected(_currentWindowId, record->second.foregroundSeen);
            _state = Polling;
        }
        break;
    }
    case Polling: {
        // The next poll counts from this one's start: whoever the poll's reports wake may move the
        // clock before the poll returns.
        const auto now = _clock();
        if (now - _lastPollTime > kPollInterval) {
            _lastPollTime = now;
            onWindowPolled(_currentWindowId);
        }
        break;
    }
    }
}

void TeamsDetectorUIAutomation::removeClosedWindows()
{
    for (auto it = _windows.begin(); it != _windows.end();) {
        if (platform_utils::isWindow(static_cast<platform_utils::WindowHandle>(static_cast<uint32_t>(it->first)))) {
            ++it;
            continue;
        }
        if (it->second.detected) {
            onWindowClosed(it->first);
            _state = Searching;
        }
        it = _windows.erase(it);
    }
}

void TeamsDetectorUIAutomation::collectTeamsWindows()
{
    if (_windowsCollected)
        return;
    for (platform_utils::WindowHandle handle : platform_utils::enumDesktopWindows()) {
        const int64_t windowId = static_cast<int32_t>(static_cast<uint32_t>(handle));
        if (_windows.count(windowId) == 0 && ui_automation::findTeamsMainWindow(windowId))
            _windows.emplace(windowId, TeamsWindowRecord{windowId, false, true, false, _clock()});
    }
    _windowsCollected = true;
    // A window is examined only once its spacing has passed from here on.
    LOL_DEBUG << "[TeamsDetectorUIAutomation::collectTeamsWindows] Teams windows to examine = " << _windows.size();
}

int64_t TeamsDetectorUIAutomation::nextCandidateWindow()
{
    if (_windows.empty())
        return 0;
    if (_candidateCursor >= _windows.size())
        _candidateCursor = 0;
    auto record = std::next(_windows.begin(), long(_candidateCursor));
    const int64_t id = record->second.candidate ? record->second.windowId : 0;
    if (++_candidateCursor > _windows.size() - 1)
        _candidateCursor = 0;
    if (id == 0)
        return 0;
    const auto now = _clock();
    if (now - record->second.lastCheck <= kCandidateSpacing)
        return 0;
    record->second.lastCheck = now;
    return id;
}

void TeamsDetectorUIAutomation::startDetecting(int64_t windowId)
{
    const std::unique_ptr<system_event::WindowInfo> info = ui_automation::findTeamsMainWindow(windowId);
    if (!info)
        return;
    const uint32_t style = info->getStyle();
    if (!(style & system_event::WS_VISIBLE) || (style & system_event::WS_MINIMIZE))
        return;
    const auto record = _windows.find(windowId);
    if (record == _windows.end() || !record->second.candidate)
        return;
    // The window's own generation decides which rules judge it, from the first examination on.
    _processName = info->getProcessName(true);
    _accessibility = ui_automation::isClassicTeamsProcessName(_processName) ? _teams1Accessibility : _teams2Accessibility;
    _currentWindowId = windowId;
    int windowType = ui_automation::Unknown;
    const bool found = detectWindow(windowId, windowType);
    record->second.detected = found;
    record->second.candidate = keepsCandidate(windowType);
    if (_localeCode == 0 && _accessibility) {
        _localeCode = _accessibility->getUCLocale(windowId);
        if (_localeCode == 0)
            LOL_WARNING << "[TeamsDetectorUIAutomation::startDetecting] Unable to get Teams locale.";
    }
    _state = found ? Detected : Searching;
}

void TeamsDetectorUIAutomation::setEnabled(bool enabled)
{
    UCDetector::setEnabled(enabled);
    if (!enabled)
        reset();
}

void TeamsDetectorUIAutomation::reset()
{
    _windows.clear();
    _state = Collecting;
    _windowsCollected = false;
    _currentWindowId = 0;
    _localeCode = 0;
    _accessibility.reset();
}

} // namespace meetingia
