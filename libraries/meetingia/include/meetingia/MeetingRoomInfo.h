#pragma once

#include <string>

namespace meetingia {

// What the monitor reports, when it stops, of a detector that follows a meeting room: its detection
// technique ("uia", "cv" or "winapi") and the process name of the meeting application it saw
// ("" when none since the last reset).
class MeetingRoomInfo {
public:
    virtual ~MeetingRoomInfo() = default;
    virtual std::string detectToolType() const = 0;
    virtual std::string processName() const = 0;
};

} // namespace meetingia
