#pragma once

#include "meetingia/Clock.h"
#include "meetingia/DetectedSource.h"
#include "meetingia/UCDetector.h"

namespace meetingia {

// Follows Teams screen sharing through the frame Teams shows around the shared content, a window of
// class "ScreenBorderWindow" of a Teams process: shown -> the shared source (the primary screen
// when the frame is topmost, else the visible window just below it) is reported 1000 ms later and
// checked again every 1000 ms (a change is reported as a switch 1000 ms after it was seen); hidden
// -> unsharing with the last source. Also reports the frame's focus and, once per reset cycle, the
// Teams generation as the tool version. Reports carry the type Teams. Writes no log.
class TeamsDetector : public UCDetector {
public:
    enum State { Scanning = 0, Idle = 1, SharePreparing = 2, Switching = 3, Sharing = 4, SharingStopped = 5, Unshared = 6 };

    explicit TeamsDetector(Clock clock = steadyClock());
    void process() override;
    void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) override;
    UCDetectionType type() const override { return Teams; }
    void reset() override;

    // A Teams process's "ScreenBorderWindow" (process and class read afresh). Sets the generation
    // tag first when it is empty and the window belongs to Teams.
    static bool isTeamsScreenBorderWindow(system_event::WindowInfo* info);

private:
    bool findScreenBorderWindow();
    bool getSharedSource(uint32_t borderWindow, DetectedSource& source);
    bool stepDue() const;
    std::shared_ptr<EventListener> listener() const { return _eventListener.lock(); }

    Clock _clock;
    State _state = Scanning;
    bool _userTriggered = false;
    uint32_t _borderWindow = 0;
    DetectedSource _lastDetection;
    std::chrono::steady_clock::time_point _stateTime{};
    bool _toolReported = false;
};

} // namespace meetingia
