#pragma once

#include "content_source/grabkit/CFrameBufferBase.h"
#include "upserver/pipeline/UPCapturingElementBase.h"
#include "upserver/pipeline/UPFrameBudget.h"

#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QElapsedTimer>
#include <QSemaphore>

#include <atomic>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class EDSTimestampProvider;
class UPGrabKitTimestampProvider;

// Capturing element over the Tolvi engine (GrabKit): one engine for one screen and one capture
// rectangle, method 2 (BASIC) or 3 (ADVANCED). Empty items handed in by the screen grabber wait in
// a free list; each engine frame fills the first one on the engine's capture thread and pushes it on.
// Threads: the owner (enable, properties, stop, destruction), the grabber (mpPushData,
// mpGetFreeData) and the engine's capture thread (mpProcessFrame). mvMutex guards the free list and
// is never held while another element or the engine is called; mvFreeDataCount counts queued items
// (plus the stop's extra units, which every drain takes back).
// With frame-rate control on (the screen stream), the engine is paced by the maximum frame rate
// (SetMaxFPS, also while it runs) and only pictures that carry something new go on: one item per
// engine frame (at its last block, whose image is the whole frame), none for the engine's
// no-change blocks, except the first frame after a start or an encoder restart (the Base Unit
// needs its key frame), a changed frame that found no free item before, and the same picture
// again while the encoder still refines the last one. A static screen thus sends nothing once
// its picture has converged.
class UPTolviCapturingElement : public UPCapturingElementBase {
public:
    // Makes the engine; the default is grabkit::CGrabKit over the X11 screen.
    using EngineFactory = std::function<std::unique_ptr<grabkit::CFrameBufferBase>()>;

    // `virtualProcessor` unset: the process-wide answer of the processor brand string.
    UPTolviCapturingElement(int capturingMethod, EDSTimestampProvider* timestampProvider, int screenId, int left,
                            int top, int right, int bottom, int captureValue, EngineFactory engineFactory = {},
                            std::optional<bool> virtualProcessor = std::nullopt);
    ~UPTolviCapturingElement() override;

    void mpSetEnabled(bool enabled) override;
    void mpPushData(EDSScreenGrabberDataBase* item) override;
    EDSScreenGrabberDataBase* mpGetFreeData() override;
    void mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId, int method) override;
    // Stored, and handed to a running engine at once (the Base Unit's limit arrives while sharing).
    void mpSetMaximumFramesPerSecond(int fps) override;
    // A restart request from downstream: the next engine frame goes on even when nothing changed,
    // so that the Base Unit gets its key frame from a static screen. Not consumed.
    bool mpProcessMessage(UPElementMessage* message) override;
    void stopCapture() override;
    void backupComposition() override;
    virtual void releasePendingData();
    virtual void onGrabKitSourceLost();
    // The captured screen is no longer on the desktop. Default: as lost.
    virtual void onGrabKitScreenLost(int64_t screenId);
    // The screen cannot be captured (an IContentSource::LossReason other than Gone). Default: as lost.
    virtual void onGrabKitCaptureLost(int reason);

    void mpStartCapture();
    // On the engine's capture thread: 0, or -1 when an item was taken but could not be filled.
    int mpProcessFrame(const grabkit::CFrameBufferBase::IMAGE_BLOCK* block, uint32_t timestamp);

    bool isStarted() const { return mvStarted; }
    int capturingMethod() const { return mvCapturingMethod; }
    int queuedFreeData();
    grabkit::CFrameBufferBase* engine() const { return mvGrabKit.get(); }

    // True when the 48-byte processor brand string names a virtual processor.
    static bool brandNamesVirtualProcessor(const char* brand, int length);
    // This machine's answer, read once.
    static bool runsOnVirtualProcessor();

protected:
    // Capture threads of subclasses: whether the encoder still refines the picture of the item
    // numbered `lastForwarded` (the last one passed on).
    bool encoderRefinesSince(uint32_t lastForwarded);
    // A start or an encoder restart asked for the next frame whatever it shows (a key frame for
    // the Base Unit); clearForcedFrame once such a frame went on.
    bool forcedFrame() const { return mvForceFrame.load(); }
    void clearForcedFrame() { mvForceFrame.store(false); }
    void requestForcedFrame() { mvForceFrame.store(true); }
    // Capture threads: whether a picture may go on now within the maximum frame rate (1 s / fps
    // exactly; the engine's own pace, whole milliseconds, can run slightly faster); a picture that
    // may not is skipped, never waited for: its change goes with the next look.
    bool withinFrameRate();
    void noteForwarded();

    // Takes every semaphore unit (each wait at most 10 ms) and empties the free list. Caller holds
    // no lock of the list.
    static void drain(QSemaphore& count, std::mutex& mutex, std::deque<EDSScreenGrabberDataWrapper>& list);
    static void detachPictures(std::deque<EDSScreenGrabberDataWrapper>& list);

private:
    class EventHandler;
    void setUpCaptureEnvironment();
    void markCaptureHelper();
    void switchComposition(int method);
    bool mpCreateGrabKit();
    // Capture thread: whether the encoder still refines the last picture passed on.
    bool encoderRefines();
    // Screen stream: the engine's longest pause between looks is one frame interval.
    void applyIdleFrameTime();

    std::unique_ptr<UPGrabKitTimestampProvider> mvTimestampProvider;
    EngineFactory mvEngineFactory;
    std::unique_ptr<grabkit::CFrameBufferBase> mvGrabKit;
    std::shared_ptr<EventHandler> mvEventHandler;
    std::deque<EDSScreenGrabberDataWrapper> mvFreeDatas;
    std::mutex mvMutex;
    QSemaphore mvFreeDataCount{0};
    std::atomic<bool> mvStopRequested{false};
    bool mvStarted = false;
    // For the log: when the engine started, and whether its first frame has gone on since.
    QElapsedTimer mvSinceStart;
    bool mvFirstFrameSent = false;
    bool mvFrameReversed = false; // capture thread only
    int mvCapturingMethod;
    bool mvVirtualProcessor;
    bool mvEnvironmentSet = false; // the capture helper mark and EmulationOnly, once for a valid method
    // What the engine was opened with (the rectangle's size, or the engine's when it has none).
    std::atomic<int> mvFrameWidth{0};
    std::atomic<int> mvFrameHeight{0};
    std::atomic<bool> mvForceFrame{true}; // set by a start and a restart request, cleared by a pushed frame
    bool mvChangePending = false;         // capture thread: a new picture found no free item
    uint32_t mvLastForwarded = 0;         // capture thread: frame number of the last item passed on
    UPFrameBudget mvBudget;               // capture thread: the frame rate of the pictures passed on
};
