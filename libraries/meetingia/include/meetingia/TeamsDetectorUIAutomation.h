#pragma once

#include "meetingia/Clock.h"
#include "meetingia/UCDetector.h"

#include <map>

namespace ui_automation {
class IUIAccessibility;
}

namespace meetingia {

// The base of the Teams detectors that read the Teams window tree through UI Automation (the
// meeting-room and the pop-out detector). It keeps the Teams main windows, examines one candidate
// per pass (each at most about once a second; a window that comes to the foreground at once while
// nothing is detected), lets the subclass classify it, reports the window it detected at the next
// pass and polls it every 1000 ms until it closes. Called by the monitor's dispatch thread with the
// monitor's mutex held, like every detector.
class TeamsDetectorUIAutomation : public UCDetector {
public:
    enum State { Collecting = 0, Searching = 1, Detected = 2, Polling = 3 };

    struct TeamsWindowRecord {
        int64_t windowId = 0;
        bool detected = false;      // the last classification found the subclass's target
        bool candidate = true;      // may still be examined
        bool foregroundSeen = false; // came to the foreground while known
        std::chrono::steady_clock::time_point lastCheck; // when the search last picked it
    };

    explicit TeamsDetectorUIAutomation(Clock clock = steadyClock());
    ~TeamsDetectorUIAutomation() override;

    void process() override;
    void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) override;
    void setEnabled(bool enabled) override;
    void reset() override;

    // The accessibility objects of Teams 1.x and 2.x; either may be empty. Kept across resets.
    virtual void setAccessibilities(std::shared_ptr<ui_automation::IUIAccessibility> teams1,
                                    std::shared_ptr<ui_automation::IUIAccessibility> teams2);
    // The Teams user-interface locale code read from the window tree; 0 while unknown.
    virtual int localeCode() const { return _localeCode; }
    // The current accessibility object holds string tables for localeCode(); false without one.
    virtual bool isLocaleSupported();
    // Examines one window: its generation's accessibility object, then the subclass's hook.
    void startDetecting(int64_t windowId);

    State state() const { return _state; }

protected:
    // Classifies the window with `_accessibility`; windowType gets a MeetingWindowType. True when
    // the window is the subclass's target.
    virtual bool detectWindow(int64_t windowId, int& windowType) = 0;
    virtual void onWindowClosed(int64_t windowId) = 0;
    virtual void onWindowDetected(int64_t windowId, bool foregroundSeen) = 0;
    virtual void onWindowPolled(int64_t windowId) = 0;

    std::shared_ptr<EventListener> listener() const { return _eventListener.lock(); }

    Clock _clock;
    std::shared_ptr<ui_automation::IUIAccessibility> _accessibility; // of the window last examined
    std::string _processName;                                       // of the window last examined

private:
    void collectTeamsWindows();
    void removeClosedWindows();
    int64_t nextCandidateWindow();

    std::shared_ptr<ui_automation::IUIAccessibility> _teams1Accessibility, _teams2Accessibility;
    State _state = Collecting;
    bool _windowsCollected = false;
    int _localeCode = 0;
    size_t _candidateCursor = 0;
    // Ordered by window id: the candidates take turns in a stable order.
    std::map<int64_t, TeamsWindowRecord> _windows;
    int64_t _currentWindowId = 0;
    std::chrono::steady_clock::time_point _lastPollTime;
};

} // namespace meetingia
