#pragma once

#include "meetingia/CaptureSourceFactory.h"
#include "meetingia/Clock.h"
#include "meetingia/DetectedSource.h"
#include "meetingia/MeetingRoomInfo.h"
#include "meetingia/UCDetector.h"

#include <atomic>
#include <map>

namespace meetingia {

// Watches the Zoom client ("zoom.exe"): the share-selection window, the sharing toolbar, the
// tooltip and focus names of the selection, and Zoom's green sharing frame. What is shared is
// looked up 2000 ms after the toolbar appeared: the whole primary screen when the sharing frame
// lies exactly on it (window and captured border), else the window whose title the selection
// named; nothing found is unsupported sharing. Reports carry the type Zoom. Classes, titles and
// process names are compared exactly.
class ZoomDetector : public UCDetector, public MeetingRoomInfo {
public:
    enum State {
        Idle = 0,
        ShareSelecting = 1,
        AppSwitching = 2,
        SharePreparing = 3,
        SwitchPreparing = 4,
        Switching = 5,
        Sharing = 6,
        SharingStopped = 7,
        UnsupportedSharing = 9,
    };

    // What the selection window showed when the shared source was last looked up, and the windows
    // it names.
    struct SelectionQuery {
        std::string selectionViewShowProperty;  // the latest tooltip text
        std::string selectionViewFocusProperty; // the latest focused name in the selection window
        std::string showMatchedTitle, focusMatchedTitle;
        std::string selectedProperty, title; // text and title of the chosen candidate
        uint32_t showMatchedWindow = 0, focusMatchedWindow = 0, selectedWindow = 0, sharingFrameWindow = 0;
        bool matched = false, isShareByButton = false, selectedByFocus = false;
    };

    // captureWait: how long the border test waits for its one frame (10 s).
    explicit ZoomDetector(Clock clock = steadyClock(), CaptureSourceFactory captureSources = {},
                          std::chrono::milliseconds captureWait = std::chrono::seconds(10));
    ~ZoomDetector() override;

    void process() override;
    void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) override;
    UCDetectionType type() const override { return Zoom; }
    void reset() override;

    std::string detectToolType() const override { return "winapi"; }
    // "zoom.exe" once Zoom was seen since the last reset, else "".
    std::string processName() const override { return _processName; }

    // The text holds "PowerPoint as Virtual Background": sharing that is not reported as unsupported.
    static bool isExceptionalUnsupportedSharing(const std::string& text);
    // The focused name of the selection window lists the window title (comma lists of shared
    // windows, with or without the leading word).
    static bool focusTextListsTitle(const std::string& focusText, const std::string& title);

private:
    system_event::WindowInfo* cachedInfo(uint32_t window);
    void tryToDetectZoomProcess();
    bool findSharingSourceId(DetectedSource& result);
    void matchWindows();
    void chooseCandidate();
    bool hasFullScreenSharingProperty(uint32_t window);
    bool isBorderFitScreen(uint32_t window, int screenId);
    bool coversPrimaryScreen(uint32_t sharingFrame);
    bool stepDue(std::chrono::milliseconds delay) const;

    Clock _clock;
    CaptureSourceFactory _captureSources;
    std::chrono::milliseconds _captureWait;

    std::map<int64_t, std::unique_ptr<system_event::WindowInfo>> _windowInfoCache;
    SelectionQuery _query;
    State _state = Idle;
    DetectedSource _lastDetection;
    uint32_t _selectionWindow = 0;
    bool _leftSharedWindow = false, _selectionChanged = false;
    std::string _lastTooltipText, _lastSelectionFocusName;
    std::chrono::steady_clock::time_point _stateTime;
    bool _toolReported = false;
    std::string _processName;
    std::atomic<bool> _zoomRunning{false};
    bool _processScanDone = false;
};

} // namespace meetingia
