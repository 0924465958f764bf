#pragma once

#include "eds/EDSScreenGrabberElement.h"

#include "content_source/grabkit/CFrameBufferBase.h"

#include <QSemaphore>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace grabkit {
class CGrabKit;
}
class EDSTimestampProvider;

// The engine's frame stamps from the server's clock.
class EDSGrabKitTimestampProvider : public grabkit::GrabKitTimestampProvider {
public:
    explicit EDSGrabKitTimestampProvider(EDSTimestampProvider* apProvider) : mvProvider(apProvider) {}
    uint32_t getTimestamp() override;

private:
    EDSTimestampProvider* mvProvider; // not owned, may be null
};

// The capture source over the GrabKit engine (engine types 2 BASIC and 3 ADVANCED). The engine is
// one per process: the first element makes it, later ones reuse it, releaseCaptureEngine ends it.
// Each engine frame (a series' last block) fills the oldest pending item; the engine waits in its
// callback until an item is pending.
class EDSTolviCapturingElement : public EDSCapturingElementBase {
public:
    using EngineFactory = std::function<std::unique_ptr<grabkit::CGrabKit>()>;

    EDSTolviCapturingElement(int aCapturingMethod, EDSTimestampProvider* apProvider, int aScreenNumber, int aX1,
                             int aY1, int aX2, int aY2, int aRotation);
    ~EDSTolviCapturingElement() override;

    void mpPushData(EDSScreenGrabberDataBase* apData) override;
    bool mpSetCaptureArea(int aX, int aY, int aWidth, int aHeight, bool aCaptureAlphaBlending,
                          int aRotation) override;
    void mpSetPaused(bool aPaused) override;
    // The engine takes its next picture of the whole screen and delivers it, changed or not.
    void mpRefresh() override;
    void mpStopCapture() override;

    bool mpSelectCapturingMethod();
    bool mpCreateGrabKit();
    void mpStartCapture();
    void mpRestartCapture();

    // The engine's frame callback: 0 when the frame was used or not needed, -1 when it could not be.
    // A frame grabbed while paused, or before a pause or resume that came while it waited for an
    // item, shows the screen as it was then: it is dropped and the engine takes the screen again.
    int mpProcessFrame(const grabkit::CFrameBufferBase::IMAGE_BLOCK* apFrame, uint32_t aTimestamp);
    int mfGetPendingCount() const;
    // How many frame callbacks wait for an item now.
    int mfWaitingFrames() const { return mvWaitingFrames.load(); }

    // Deletes the process-wide engine; true when one existed.
    static bool releaseCaptureEngine();
    // How the process-wide engine is made when there is none (default: a GrabKit over the X screen).
    // A factory returning null leaves the element without engine (tests drive mpProcessFrame).
    static void setEngineFactory(EngineFactory aFactory);

private:
    std::unique_ptr<EDSGrabKitTimestampProvider> mvTimestampAdapter;
    std::vector<EDSScreenGrabberDataWrapper> mvPending;
    mutable std::mutex mvMutex;
    QSemaphore mvSemaphore{0};
    std::atomic<bool> mvStopRequested{false};
    int mvScreenNumber;
    std::atomic<bool> mvPaused{false};
    // Counts the pauses and resumes (set on the grabber's thread, read on the engine's).
    std::atomic<unsigned> mvPauseChanges{0};
    std::atomic<int> mvWaitingFrames{0};
    bool mvFrameReversed = false;
    int mvCapturingMethod;
};
