/*
 * Queues empty items pushed by the owner and lets a capturing thread fill them and send them to
 * the next element. queueData takes a reference under this element's name, and
 * forwardCapturedData, releaseCapturedData or releaseQueuedData gives it back. New capture
 * properties replace the thread but leave the queue, so the next thread goes on with the waiting
 * items.
 */
#include "upserver/pipeline/UPCapturingElement.h"

#include "upserver/pipeline/UPCapturingThread.h"
#include "upserver/pipeline/UPData.h"
#include "upserver/pipeline/UPElementMessage.h"

#include <lol/lol.h>

UPCapturingElement::UPCapturingElement() : UPCapturingElementBase(QStringLiteral("UPCapturingElement")) {}

UPCapturingElement::~UPCapturingElement()
{
    // The thread goes first, so that it cannot take items while the queue is being emptied.
    stopCapturingThreads();
    releaseQueuedData();
}

void UPCapturingElement::releaseQueuedData()
{
    QVector<EDSScreenGrabberDataBase*> queued;
    {
        std::lock_guard<std::mutex> lock(mvQueueMutex);
        // The items are moved out so that mpUnRef runs without the lock: whatever it sets off may
        // then use the queue without blocking on this mutex.
        queued.swap(mvQueue);
    }
    for (EDSScreenGrabberDataBase* item : queued)
        item->mpUnRef(name());
}

void UPCapturingElement::mpPushData(EDSScreenGrabberDataBase* item)
{
    // When disabled, the item is not queued but goes straight on to the next element through the
    // base class.
    if (isEnabled())
        queueData(item);
    else
        UPElement::mpPushData(item);
}

void UPCapturingElement::queueData(EDSScreenGrabberDataBase* item)
{
    if (!item)
        return;
    // Referenced before it is queued, because the capturing thread may take and release the item
    // as soon as it is in.
    item->mpRef(name());
    std::lock_guard<std::mutex> lock(mvQueueMutex);
    mvQueue.append(item);
}

void UPCapturingElement::mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId,
                                                int method)
{
    // Checked before the base class stores the values, since afterwards they would be equal and
    // the restart would be missed.
    if (!differs(rectangle, layered, value, screenId, method))
        return;
    UPCapturingElementBase::mpSetCaptureProperties(rectangle, layered, value, screenId, method);
    initCapturingThreads();
}

void UPCapturingElement::stopCapture()
{
    stopCapturingThreads();
    // No thread takes them any more: the owner waits for every item before it deletes the chain.
    releaseQueuedData();
}

void UPCapturingElement::initCapturingThreads()
{
    stopCapturingThreads();
    LOL_DEBUG << "Initializing " << 1 << " capturing threads.";
    const QRect r = captureRect();
    auto* thread = new UPCapturingThread(0, this, r.left(), r.top(), r.width(), r.height(), layered());
    mvThreads.append(thread);
    thread->startCapturing();
}

void UPCapturingElement::stopCapturingThreads()
{
    // stopCapturing waits for the thread to end, so the deletion below does not meet a running
    // one.
    for (UPCapturingThread* thread : qAsConst(mvThreads))
        thread->stopCapturing();
    qDeleteAll(mvThreads);
    mvThreads.clear();
}

EDSScreenGrabberDataBase* UPCapturingElement::takeQueuedData()
{
    std::lock_guard<std::mutex> lock(mvQueueMutex);
    return mvQueue.isEmpty() ? nullptr : mvQueue.takeFirst();
}

int UPCapturingElement::queuedCount()
{
    std::lock_guard<std::mutex> lock(mvQueueMutex);
    return mvQueue.size();
}

void UPCapturingElement::forwardCapturedData(EDSScreenGrabberDataBase* item)
{
    auto* data = dynamic_cast<UPData*>(item);
    // A backward step is only logged and the item still goes on: 5000 followed by 4000 warns, 5000
    // followed by 5000 does not.
    if (data && data->timestamp < mvLastTimestamp)
        LOL_WARNING << "Timestamp jump! From " << mvLastTimestamp << " to " << data->timestamp << ".";
    if (next()) {
        if (data)
            mvLastTimestamp = data->timestamp;
        next()->mpPushData(item);
    }
    // Gives back the reference from queueData, also when there is no next element.
    item->mpUnRef(name());
}

void UPCapturingElement::releaseCapturedData(EDSScreenGrabberDataBase* item)
{
    if (item)
        item->mpUnRef(name());
}

void UPCapturingElement::mpSetMaximumFramesPerSecond(int fps)
{
    UPCapturingElementBase::mpSetMaximumFramesPerSecond(fps);
    // The base class keeps the value as given, while the pace is held at 1 or more: 0 or -5
    // becomes 1.
    mvPacedFps.store(fps < 1 ? 1 : fps);
}

void UPCapturingElement::mpSetEnabled(bool enabled)
{
    UPCapturingElementBase::mpSetEnabled(enabled);
    if (enabled)
        mvForceFrame.store(true);
}

bool UPCapturingElement::mpProcessMessage(UPElementMessage* message)
{
    if (message->type == UPElementMessage::RestartEncoder)
        mvForceFrame.store(true);
    return false;
}

void UPCapturingElement::sendDownstream(UPElementMessage* message)
{
    if (next())
        next()->mpSendMessage(message);
}
