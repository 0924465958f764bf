#pragma once

#include "meetingia/Clock.h"
#include "meetingia/UCDetector.h"

#include <map>

namespace meetingia {

// Notices that the Zoom client holds a meeting and which of its windows shows it (the container:
// a pop-up video port, else a floating video window, else the meeting window), from window events
// and enumerations of all windows; reports start, change and end of the meeting with the type
// ZoomMeetingRoom. When the meeting's content window pops out of the container it is reported as
// shared (type Zoom), and as unshared when it returns. Gated by the delegate's feature 4; while
// Zoom's floating sharing toolbar found at the scan is visible, window events are ignored.
class ZoomMeetingRoomDetector : public UCDetector {
public:
    enum WindowKind { ContentView = 0, FloatingVideo = 1, VideoPort = 3, Other = 4 };
    enum State { Scanning = 0, Waiting = 1, Monitoring = 2, MeetingDetected = 3, MeetingSwitched = 4 };

    explicit ZoomMeetingRoomDetector(Clock clock = steadyClock());
    void process() override;
    void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) override;
    UCDetectionType type() const override { return ZoomMeetingRoom; }
    void reset() override;

    // The kind of a window of "zoom.exe" (class and title read afresh); Other for any other process.
    static WindowKind classify(system_event::WindowInfo* info);

private:
    struct Entry {
        WindowKind kind;
        uint32_t window;
    };
    uint32_t chooseContainer();
    void autoContentSwitch();
    bool gateClosed();
    uint32_t findVisibleFloatingToolbar();

    Clock _clock;
    std::map<int64_t, Entry> _windows; // by handle: the iteration order decides among equals
    uint32_t _container = 0;
    uint32_t _sharedPopup = 0;
    uint32_t _toolbarWindow = 0;
    State _state = Scanning;
    std::chrono::steady_clock::time_point _stateTime{}; // the clock's zero: the first timed check runs at once
};

} // namespace meetingia
