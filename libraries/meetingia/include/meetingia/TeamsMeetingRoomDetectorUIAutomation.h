#pragma once

#include "meetingia/MeetingRoomInfo.h"
#include "meetingia/TeamsDetectorUIAutomation.h"

namespace meetingia {

// Finds the Teams meeting window (a call in progress) through UI Automation: reports its start
// ("uia", the process name, the locale, the system build), its minimised state at every poll, the
// meeting area's top when the delegate supports the ultrawide layout, and its end. For a host-flow
// user with feature 0 it pops the shared content out of the meeting window at every poll.
class TeamsMeetingRoomDetectorUIAutomation : public TeamsDetectorUIAutomation, public MeetingRoomInfo {
public:
    using TeamsDetectorUIAutomation::TeamsDetectorUIAutomation;
    UCDetectionType type() const override { return TeamsMeetingRoom; }
    std::string detectToolType() const override { return "uia"; }
    std::string processName() const override { return _processName; }

protected:
    bool detectWindow(int64_t windowId, int& windowType) override;
    void onWindowClosed(int64_t windowId) override;
    void onWindowDetected(int64_t windowId, bool foregroundSeen) override;
    void onWindowPolled(int64_t windowId) override;

private:
    void reportMeetingArea(int64_t windowId);
};

} // namespace meetingia
