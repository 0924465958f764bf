#pragma once

#include "meetingia/UCDetector.h"

namespace meetingia {

// Webex shows a small window while it shares (process "atmgr.exe", class "CiscoUIFrame", title
// "DlgFITMain"): its show reports sharing of the primary screen at the next pass, its hide
// unsharing. Several events between two passes give one report, for the last of them.
class WebexDetector : public UCDetector {
public:
    enum State { Idle = 0, Shown = 1, SharingReported = 2, Hidden = 3, UnsharingReported = 4 };

    void process() override;
    void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) override;
    UCDetectionType type() const override { return Webex; }
    void reset() override { _state = Idle; }

private:
    State _state = Idle;
};

} // namespace meetingia
