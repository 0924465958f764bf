#pragma once

#include "eds/EDSScreenGrabberElement.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace edscommon {
class Desktop;
}
class EDSCapturingElement;

// Copies the capture area into free items on a thread of its own, paced by the CPU share.
class EDSCapturingThread : public QThread {
public:
    EDSCapturingThread(int aIndex, EDSCapturingElement* apElement, int aX, int aY, int aWidth, int aHeight,
                       bool aCaptureAlphaBlending);
    ~EDSCapturingThread() override;

    void mpStart();
    void mpStop();

    // The rest after a grab of `grabMs` at CPU share `load`, less the time spent waiting for items
    // since the last frame (waiting counts as rest).
    static int restAfterGrab(int64_t grabMs, float load, int64_t waitedMs);

protected:
    void run() override;

private:
    int mvIndex;
    std::atomic<bool> mvStopRequest{false};
    EDSCapturingElement* mvElement;
    int mvX, mvY, mvWidth, mvHeight;
    bool mvCaptureAlphaBlending;
    float mvMaximumCPULoad;
};

// The capture source over the desktop layer (engine type 1).
class EDSCapturingElement : public EDSCapturingElementBase {
public:
    explicit EDSCapturingElement(edscommon::Desktop* apDesktop);
    ~EDSCapturingElement() override;

    void mpPushData(EDSScreenGrabberDataBase* apData) override;
    bool mpSetCaptureArea(int aX, int aY, int aWidth, int aHeight, bool aCaptureAlphaBlending,
                          int aRotation) override;
    // Ends the capturing thread and gives back the items still queued: the grabber's stop waits for
    // every item of its pool, and a thread left running would grab each queued item in turn (under
    // load for longer than the stop waits) into a chain that is already stopped.
    void mpStopCapture() override;

    void mpQueueFreeData(EDSScreenGrabberDataBase* apData);
    EDSScreenGrabberDataBase* mfTakeFreeData();
    void mpDeliverData(EDSScreenGrabberDataBase* apData);
    void mpRestartCapturingThreads();
    void mpStopCapturingThreads();
    bool mfAreCapturingThreadsRunning() const;
    int mfGetQueuedCount() const;

private:
    std::vector<std::unique_ptr<EDSCapturingThread>> mvThreads;
    mutable std::mutex mvMutex;
    std::vector<EDSScreenGrabberDataBase*> mvQueue;
    edscommon::Desktop* mvDesktop;
};
