#pragma once

#include "meetingia/MeetingRoomInfo.h"
#include "meetingia/UCDetector.h"

namespace meetingia {

// The Teams meeting-room detector by the look of the window (template matching), used where the
// window tree cannot be read. The matching is not built yet: this holds its place in the
// monitor's list (type TeamsMeetingRoom, technique "cv", the locale code the monitor hands it) and
// reports nothing.
class TeamsMeetingRoomDetector : public UCDetector, public MeetingRoomInfo {
public:
    explicit TeamsMeetingRoomDetector(int localeCode = 0) : _localeCode(localeCode) {}
    void process() override {}
    void dispatchWindowEvent(system_event::WindowEvent*, system_event::WindowInfo*) override {}
    UCDetectionType type() const override { return TeamsMeetingRoom; }

    int localeCode() const { return _localeCode; }
    void setLocaleCode(int localeCode) { _localeCode = localeCode; }
    std::string detectToolType() const override { return "cv"; }
    std::string processName() const override { return _processName; }

private:
    int _localeCode = 0;
    std::string _processName;
};

} // namespace meetingia
