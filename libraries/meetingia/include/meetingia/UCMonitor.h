#pragma once

#include "meetingia/IUCAppDetector.h"

#include <windowevents/windowevents.h>

#include <cstdint>
#include <memory>

namespace meetingia {

struct UCMonitorEnvironment;

// The engine of meeting-application detection: takes every window event of the observer, and on a
// dispatch thread of its own hands them to its detectors and lets each do its periodic work about
// thirty times a second while started. Each start builds the detectors afresh (Webex, Zoom, Teams;
// with the host-flow integration also the Teams meeting room, the Teams pop-out when feature 0 is
// on, and the Zoom meeting room). The owner's thread (the GUI's) constructs, destroys, starts,
// stops and sets; none of these waits for a detector.
class UCMonitor : public system_event::WindowEventObserver::EventListener {
public:
    ~UCMonitor() override = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Reach the detectors made at the next start.
    virtual void setEventListener(std::weak_ptr<IUCAppDetector::EventListener> listener) = 0;
    virtual void setHostFlowDelegate(std::weak_ptr<HostFlowDelegate> delegate) = 0;
    // Applied in order with the other commands to the current detectors of that type; the next
    // start enables them again.
    virtual void setDetectorEnabled(IUCAppDetector::UCDetectionType type, bool enabled) = 0;
};

namespace factory {
// writeLog: handed to the accessibility factory (internal alpha users).
std::unique_ptr<UCMonitor> createUCMonitor(bool writeLog);
std::unique_ptr<UCMonitor> createUCMonitor(bool writeLog, UCMonitorEnvironment environment);
} // namespace factory

// The first window below the desktop whose title contains "Room Display", widened with sign; 0
// when there is none.
int64_t findRoomDisplayWindow();
// The window belongs to this process (false when its process is unknown).
bool isOwnProcessWindow(int64_t window);
// flag is non-zero and the system build is 18362 or later.
bool isUIAutomationUsable(int flag);

} // namespace meetingia
