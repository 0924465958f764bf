#pragma once

#include "meetingia/CaptureSourceFactory.h"
#include "meetingia/Clock.h"
#include "meetingia/MeetingRoomInfo.h"
#include "meetingia/TemplateMatcher.h"
#include "meetingia/UCDetector.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace content_source {
class IContentSource;
}

namespace meetingia {

class CaptureEventHandler;

// A rectangle of pixels (the frame's, or a region of it).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The Teams meeting-room detector by the look of the window, where the window tree cannot be read:
// captures one Teams main window at a time, turns the top 480 rows of each frame into a grey image
// in which only near-white pixels keep their brightness, and matches its key points against the
// template's; more than 5 matches identify the meeting window ("cv"). Then reports the window's
// minimised state every 500 ms and the end of the meeting when it closes. Windows are examined
// only during the 120 s after they were first seen.
//
// Threads: process, dispatchWindowEvent, reset and setEnabled come from the monitor's dispatch
// thread (with the monitor's mutex held); onFrameUpdated and the source-lost report from the
// capture engine's thread. `_mutex` guards the window records, the matcher and the whole frame
// analysis, and the capture source pointer while the capture thread reads it; the dispatch thread
// stops a source (joining its thread) before it replaces or deletes it, never with `_mutex` held.
class TeamsMeetingRoomDetector : public UCDetector, public MeetingRoomInfo {
public:
    enum State { Collecting = 0, Searching = 1, Capturing = 2, MeetingFound = 3, Polling = 4 };

    struct TemplateWindowRecord {
        int64_t windowId = 0;
        bool detected = false;          // identified as the meeting window
        bool frameAnalysed = false;     // a frame of the current capture was analysed
        int attempts = 0;               // picks by the candidate search
        bool foundByForeground = false; // selects the stop rule of a capture
        std::chrono::steady_clock::time_point firstSeen;
    };

    explicit TeamsMeetingRoomDetector(int localeCode = 0, Clock clock = steadyClock(),
                                      CaptureSourceFactory captureSources = {}, TemplateMatching matching = {});
    ~TeamsMeetingRoomDetector() override;

    void process() override;
    void dispatchWindowEvent(system_event::WindowEvent* event, system_event::WindowInfo* info) override;
    UCDetectionType type() const override { return TeamsMeetingRoom; }
    void setEnabled(bool enabled) override;
    void reset() override;

    int localeCode() const { return _localeCode; }
    void setLocaleCode(int localeCode) { _localeCode = localeCode; }
    std::string detectToolType() const override { return "cv"; }
    std::string processName() const override { return _processName; }

    // Starts capturing the window for at most `durationMs` (dispatch thread).
    void startDetecting(int64_t windowId, int64_t durationMs);
    // Ends the current capture when its window is too old, it ran long enough, or (for a window
    // found by the collection) a frame was analysed; true when it ended it.
    bool stopCapturingIfNeeded();
    // A frame is ready (status 0) or not; capture engine's thread.
    void onFrameUpdated(int status);
    void onSourceLost();

    State state() const { return State(_state.load()); }

    // Grey of the 32-bit B, G, R, x pixels of `region` (clipped to `frame`) into `grey`, packed:
    // ((66 R + 129 G + 25 B + 128) >> 8) + 16, at most 255; `override` may replace each value.
    using GreyOverride = uint8_t (*)(uint8_t grey, const uint8_t* bgr);
    static void convertToGrey(const PixelRect& frame, const PixelRect& region, int rowBytes, int bytesPerPixel,
                              const uint8_t* pixels, uint8_t* grey, GreyOverride override);
    // Only pixels whose red, green and blue are all above 180 keep their grey; the others get 16.
    static uint8_t nearWhiteOnly(uint8_t grey, const uint8_t* bgr);
    // The picture at `path` (Qt's resource system included) as grey, without override.
    static bool loadTemplateImage(const std::string& path, std::vector<uint8_t>& grey, int& width, int& height);

private:
    struct SourceDeleter {
        void operator()(content_source::IContentSource* source) const;
    };
    using SourcePtr = std::unique_ptr<content_source::IContentSource, SourceDeleter>;

    void collectTeamsWindows();
    void removeClosedWindows();
    int64_t nextCandidateWindow();
    void stopCapturing(bool detected);
    void loadTemplate();
    // Stops and deletes the current source without holding `_mutex` during the stop.
    void dropSource();
    bool isYoung(const TemplateWindowRecord& record) const;
    std::shared_ptr<EventListener> listener() const { return _eventListener.lock(); }

    Clock _clock;
    CaptureSourceFactory _captureSources;
    TemplateMatching _matching;
    std::unique_ptr<TemplateMatcher> _matcher;

    std::atomic<int> _state{Collecting};
    bool _windowsCollected = false;
    SourcePtr _source;                                    // written on the dispatch thread under _mutex
    std::shared_ptr<CaptureEventHandler> _captureHandler; // dispatch thread only
    std::vector<uint8_t> _greyBuffer;                     // capture thread, under _mutex
    int _greyWidth = 0, _greyHeight = 0;
    int _localeCode = 0;
    std::atomic<int64_t> _captureStart{0}; // the clock's nanoseconds
    std::chrono::steady_clock::time_point _lastStatusTime;
    int64_t _captureDuration = 15000;
    std::map<int64_t, TemplateWindowRecord> _windows; // ordered by id: ties go to the lowest
    std::mutex _mutex;
    std::atomic<bool> _templateLoaded{false};
    std::string _processName;
};

} // namespace meetingia
