#pragma once

#include "meetingia/TeamsDetectorUIAutomation.h"

namespace meetingia {

// Finds the window in which Teams shows shared content on its own (popped out of the meeting
// window) through UI Automation: reports it as a shared window (type TeamsPopUp), presses its
// "Dismiss" button at every poll unless Teams asks "Stop presenting?", and reports it unshared
// when it has gone.
class TeamsPopUpDetectorUIAutomation : public TeamsDetectorUIAutomation {
public:
    using TeamsDetectorUIAutomation::TeamsDetectorUIAutomation;
    UCDetectionType type() const override { return TeamsPopUp; }

protected:
    bool detectWindow(int64_t windowId, int& windowType) override;
    void onWindowClosed(int64_t windowId) override;
    void onWindowDetected(int64_t windowId, bool foregroundSeen) override;
    void onWindowPolled(int64_t windowId) override;
};

} // namespace meetingia
