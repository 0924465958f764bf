#pragma once

#include "meetingia/CaptureSourceFactory.h"
#include "meetingia/Clock.h"
#include "meetingia/IUCAppDetector.h"

#include <chrono>
#include <functional>
#include <memory>

namespace ui_automation {
class IUIAccessibility;
}

namespace meetingia {

class TeamsDetectorUIAutomation;

// The accessibility object of one Teams generation (kind 1 or 2), as ui_automation::factory makes it.
using AccessibilityFactory =
    std::function<std::unique_ptr<ui_automation::IUIAccessibility>(int kind, bool writeLog)>;

// Makes the monitor's detectors at each start; an empty member makes the built-in detector.
struct DetectorFactory {
    std::function<std::unique_ptr<IUCAppDetector>()> webex, zoom, teams, zoomMeetingRoom;
    // The Teams meeting-room detector by template matching, reporting that locale code.
    std::function<std::unique_ptr<IUCAppDetector>(int localeCode)> teamsMeetingRoom;
    // The Teams detectors by UI Automation; while the meeting-room one is missing, UI Automation is
    // never chosen.
    std::function<std::unique_ptr<TeamsDetectorUIAutomation>()> teamsMeetingRoomUIAutomation;
    std::function<std::unique_ptr<TeamsDetectorUIAutomation>()> teamsPopUpUIAutomation;
};

// What the monitor and its detectors run on besides the window system.
struct UCMonitorEnvironment {
    Clock clock = steadyClock();                // the detectors' time
    CaptureSourceFactory captureSources;        // empty: the capture layer's
    std::chrono::milliseconds zoomCaptureWait{10000}; // the Zoom border test's wait for a frame
    AccessibilityFactory accessibility;         // empty: ui_automation::factory::createAccessibility
    DetectorFactory detectors;
};

} // namespace meetingia
