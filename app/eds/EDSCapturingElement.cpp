#include "eds/EDSCapturingElement.h"

#include "codecs/EDSTimestampProvider.h"
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QElapsedTimer>

// ---- EDSCapturingThread

EDSCapturingThread::EDSCapturingThread(int aIndex, EDSCapturingElement* apElement, int aX, int aY, int aWidth,
                                       int aHeight, bool aCaptureAlphaBlending)
    : mvIndex(aIndex),
      mvElement(apElement),
      mvX(aX),
      mvY(aY),
      mvWidth(aWidth),
      mvHeight(aHeight),
      mvCaptureAlphaBlending(aCaptureAlphaBlending),
      mvMaximumCPULoad(apElement->mfGetMaximumCPULoad())
{
}

EDSCapturingThread::~EDSCapturingThread()
{
    mpStop();
}

void EDSCapturingThread::mpStart()
{
    mvStopRequest.store(false);
    start(QThread::InheritPriority);
}

void EDSCapturingThread::mpStop()
{
    mvStopRequest.store(true);
    wait();
}

int EDSCapturingThread::restAfterGrab(int64_t grabMs, float load, int64_t waitedMs)
{
    const int64_t rest = edsPacingSleepMs(grabMs, load) - waitedMs;
    return rest > 0 ? static_cast<int>(rest) : 0;
}

void EDSCapturingThread::run()
{
    QElapsedTimer watchdog;
    watchdog.start();
    int64_t waited = 0;
    std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop();
    if (mvStopRequest.load())
        return;
    do {
        if (watchdog.elapsed() > 60000) {
            LOL_DEBUG << QStringLiteral("Capturing thread %1 is still running.").arg(mvIndex);
            watchdog.restart();
        }
        auto* data = static_cast<EDSScreenGrabberData*>(mvElement->mfTakeFreeData());
        if (!data) {
            QThread::msleep(10);
            waited += 10;
            continue;
        }
        if (data->mvTimestampProvider)
            data->mvTimestamp = data->mvTimestampProvider->getTimestamp();
        data->mvChangedRegionValid = false;
        QElapsedTimer grab;
        grab.start();
        const QRect rect(QPoint(mvX, mvY), QPoint(mvX + mvWidth - 1, mvY + mvHeight - 1));
        if (!desktop || !data->image()
            || !desktop->mfGrabScreenUsingGDI(rect, mvCaptureAlphaBlending, &data->mvChangedRegion,
                                              &data->mvChangedRegionValid, data->image()))
            LOL_ERROR << "Could not grab screen data.";
        const int rest = restAfterGrab(grab.elapsed(), mvMaximumCPULoad, waited);
        waited = 0;
        mvElement->mpDeliverData(data);
        if (rest > 0)
            QThread::msleep(static_cast<unsigned long>(rest));
    } while (!mvStopRequest.load());
}

// ---- EDSCapturingElement

EDSCapturingElement::EDSCapturingElement(edscommon::Desktop* apDesktop)
    : EDSCapturingElementBase(QStringLiteral("EDSCapturingElement")), mvDesktop(apDesktop)
{
}

EDSCapturingElement::~EDSCapturingElement()
{
    mpStopCapturingThreads();
    std::lock_guard<std::mutex> lock(mvMutex);
    for (EDSScreenGrabberDataBase* data : mvQueue)
        data->mpUnRef(mvName);
    mvQueue.clear();
}

void EDSCapturingElement::mpPushData(EDSScreenGrabberDataBase* apData)
{
    if (mvEnabled.load())
        mpQueueFreeData(apData);
    else
        EDSScreenGrabberElement::mpPushData(apData);
}

bool EDSCapturingElement::mpSetCaptureArea(int aX, int aY, int aWidth, int aHeight, bool aCaptureAlphaBlending,
                                           int aRotation)
{
    if (!EDSCapturingElementBase::mpSetCaptureArea(aX, aY, aWidth, aHeight, aCaptureAlphaBlending, aRotation))
        return false;
    mpRestartCapturingThreads();
    return true;
}

void EDSCapturingElement::mpStopCapture()
{
    mpStopCapturingThreads();
    std::lock_guard<std::mutex> lock(mvMutex);
    for (EDSScreenGrabberDataBase* data : mvQueue)
        data->mpUnRef(mvName);
    mvQueue.clear();
}

void EDSCapturingElement::mpQueueFreeData(EDSScreenGrabberDataBase* apData)
{
    apData->mpRef(mvName);
    std::lock_guard<std::mutex> lock(mvMutex);
    mvQueue.push_back(apData);
}

EDSScreenGrabberDataBase* EDSCapturingElement::mfTakeFreeData()
{
    std::lock_guard<std::mutex> lock(mvMutex);
    if (mvQueue.empty())
        return nullptr;
    EDSScreenGrabberDataBase* data = mvQueue.front();
    mvQueue.erase(mvQueue.begin());
    return data;
}

int EDSCapturingElement::mfGetQueuedCount() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return static_cast<int>(mvQueue.size());
}

void EDSCapturingElement::mpDeliverData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    const uint32_t last = mvLastTimestamp.load();
    if (data->mvTimestamp < last)
        LOL_WARNING << QStringLiteral("Timestamp jump! From %1 to %2.").arg(last).arg(data->mvTimestamp);
    if (mvNext) {
        mvLastTimestamp.store(data->mvTimestamp);
        mvNext->mpPushData(data);
    }
    data->mpUnRef(mvName);
}

void EDSCapturingElement::mpRestartCapturingThreads()
{
    mpStopCapturingThreads();
    LOL_DEBUG << "Initializing " << 1 << " capturing threads.";
    mvThreads.push_back(
        std::make_unique<EDSCapturingThread>(0, this, mvX, mvY, mvWidth, mvHeight, mvCaptureAlphaBlending));
    mvThreads.back()->mpStart();
}

void EDSCapturingElement::mpStopCapturingThreads()
{
    for (auto& thread : mvThreads)
        thread->mpStop();
    mvThreads.clear();
}

bool EDSCapturingElement::mfAreCapturingThreadsRunning() const
{
    for (const auto& thread : mvThreads)
        if (!thread->isRunning())
            return false;
    return true;
}
