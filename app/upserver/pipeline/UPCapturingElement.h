#pragma once

#include "upserver/pipeline/UPCapturingElementBase.h"

#include <QVector>

#include <cstdint>
#include <mutex>

class UPCapturingThread;

// Capturing element of the desktop grab: the owner pushes empty items, they wait in a queue, and
// one capturing thread fills them from the desktop layer and pushes them on. The queue mutex
// guards the queue between the owner's thread and the capturing thread.
class UPCapturingElement : public UPCapturingElementBase {
public:
    UPCapturingElement();
    ~UPCapturingElement() override;

    void mpPushData(EDSScreenGrabberDataBase* item) override;
    // Restarts the capturing thread when any value changed.
    void mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId, int method) override;
    // Stops and joins the capturing thread: after it returns nothing is pushed down the chain any
    // more, so the owner may delete the elements.
    void stopCapture() override;

    // Capturing thread side.
    EDSScreenGrabberDataBase* takeQueuedData();
    void forwardCapturedData(EDSScreenGrabberDataBase* item);
    int queuedCount();
    bool hasCapturingThread() const { return !mvThreads.isEmpty(); }

private:
    void queueData(EDSScreenGrabberDataBase* item);
    void initCapturingThreads();
    void stopCapturingThreads();

    QVector<UPCapturingThread*> mvThreads;
    std::mutex mvQueueMutex;
    QVector<EDSScreenGrabberDataBase*> mvQueue;
    uint32_t mvLastTimestamp = 0; // capturing thread only
};
