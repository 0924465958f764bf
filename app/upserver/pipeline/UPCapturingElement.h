#pragma once

#include "upserver/pipeline/UPCapturingElementBase.h"

#include <QVector>

#include <atomic>
#include <cstdint>
#include <mutex>

class UPCapturingThread;

// Capturing element of the desktop grab: the owner pushes empty items, they wait in a queue, and
// one capturing thread fills them from the desktop layer and pushes them on. The queue mutex
// guards the queue between the owner's thread and the capturing thread.
// With frame-rate control on, the thread grabs at most once per frame interval of the maximum frame rate and passes a picture
// on only when it changed, when the encoder asked for a restart (the next frame must be a key
// frame), after an enable, or while the encoder still refines the last picture: a static screen
// sends nothing once its picture has converged.
class UPCapturingElement : public UPCapturingElementBase {
public:
    UPCapturingElement();
    ~UPCapturingElement() override;

    void mpPushData(EDSScreenGrabberDataBase* item) override;
    // Restarts the capturing thread when any value changed.
    void mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId, int method) override;
    // Stops and joins the capturing thread and hands back the items still queued: after it returns
    // nothing is pushed down the chain any more and the element holds no item, so the owner may
    // delete the elements.
    void stopCapture() override;
    // Also read by the running thread: a change applies from its next frame.
    void mpSetMaximumFramesPerSecond(int fps) override;
    // Enabling makes the next grab go on whatever it shows.
    void mpSetEnabled(bool enabled) override;
    // A restart request from downstream (the data connection came up): the next grab goes on, so
    // the Base Unit gets its key frame even from a static screen. Not consumed.
    bool mpProcessMessage(UPElementMessage* message) override;

    // Capturing thread side.
    EDSScreenGrabberDataBase* takeQueuedData();
    void forwardCapturedData(EDSScreenGrabberDataBase* item);
    int queuedCount();
    // Capturing thread side: an unchanged picture goes back without being passed on.
    void releaseCapturedData(EDSScreenGrabberDataBase* item);
    // True once after an enable or a restart request.
    bool takeForcedFrame() { return mvForceFrame.exchange(false); }
    bool forcedFramePending() const { return mvForceFrame.load(); }
    int pacedFramesPerSecond() const { return mvPacedFps.load(); }
    // Capturing thread side: messages down the chain (frame credit, refinement query).
    void sendDownstream(UPElementMessage* message);
    bool hasCapturingThread() const { return !mvThreads.isEmpty(); }

private:
    void queueData(EDSScreenGrabberDataBase* item);
    void releaseQueuedData();
    void initCapturingThreads();
    void stopCapturingThreads();

    QVector<UPCapturingThread*> mvThreads;
    std::mutex mvQueueMutex;
    QVector<EDSScreenGrabberDataBase*> mvQueue;
    uint32_t mvLastTimestamp = 0; // capturing thread only
    std::atomic<bool> mvForceFrame{true};
    std::atomic<int> mvPacedFps{25};
};
