#include "eds/EDSScreenGrabberElement.h"

#include "codecs/EDSTimestampProvider.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <algorithm>

namespace {
const QString kDataOwner = QStringLiteral("EDSScreenGrabberData");

int64_t propagationClockMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}
} // namespace

int edsPacingSleepMs(int64_t workMs, float load)
{
    if (workMs <= 0 || load >= 1.0f)
        return 0;
    if (load <= 0.0f)
        return 1000;
    const float sleep = std::min(1000.0f, (1.0f - load) * static_cast<float>(workMs) / load);
    const int whole = static_cast<int>(sleep);
    return whole > 0 ? whole : 0;
}

// ---- EDSScreenGrabberElement

EDSScreenGrabberElement::EDSScreenGrabberElement(const QString& aName) : mvName(aName) {}

EDSScreenGrabberElement::~EDSScreenGrabberElement() = default;

void EDSScreenGrabberElement::mpPushData(EDSScreenGrabberDataBase* apData)
{
    apData->mpRef(mvName);
    if (mvEnabled.load())
        mpProcessData(apData);
    if (mvNext)
        mvNext->mpPushData(apData);
    apData->mpUnRef(mvName);
}

void EDSScreenGrabberElement::mpProcessData(EDSScreenGrabberDataBase*) {}

void EDSScreenGrabberElement::mpSetMaximumCPULoad(float aLoad)
{
    if (mvMaximumCPULoad.load() != aLoad)
        mvMaximumCPULoad.store(aLoad);
}

bool EDSCapturingElementBase::mpSetCaptureArea(int aX, int aY, int aWidth, int aHeight, bool aCaptureAlphaBlending,
                                               int aRotation)
{
    if (aX == mvX && aY == mvY && aWidth == mvWidth && aHeight == mvHeight
        && aCaptureAlphaBlending == mvCaptureAlphaBlending && aRotation == mvRotation)
        return false;
    mvX = aX;
    mvY = aY;
    mvWidth = aWidth;
    mvHeight = aHeight;
    mvCaptureAlphaBlending = aCaptureAlphaBlending;
    mvRotation = aRotation;
    return true;
}

// ---- EDSScreenGrabberData

EDSScreenGrabberData::EDSScreenGrabberData(int aId, EDSTimestampProvider* apProvider)
    : EDSScreenGrabberDataBase(aId), mvTimestampProvider(apProvider)
{
}

EDSScreenGrabberData::~EDSScreenGrabberData()
{
    mpSetImage(nullptr);
    mpSetWorkImage(nullptr);
}

void EDSScreenGrabberData::mpSetImage(EDSScreenGrabberImage* apImage)
{
    if (mvImage)
        mvImage->mpUnRef(kDataOwner);
    mvImage = apImage;
    if (mvImage)
        mvImage->mpRef(kDataOwner);
}

void EDSScreenGrabberData::mpSetWorkImage(EDSScreenGrabberImage* apImage)
{
    if (mvWorkImage)
        mvWorkImage->mpUnRef(kDataOwner);
    mvWorkImage = apImage;
    if (mvWorkImage)
        mvWorkImage->mpRef(kDataOwner);
}

// ---- EDSThreadChangeElement

EDSThreadChangeElement::EDSThreadChangeElement() : EDSScreenGrabberElement(QStringLiteral("EDSThreadChangeElement")) {}

EDSThreadChangeElement::~EDSThreadChangeElement()
{
    mpStop();
    std::lock_guard<std::mutex> lock(mvMutex);
    for (EDSScreenGrabberDataBase* data : mvQueue)
        data->mpUnRef(mvName);
    mvQueue.clear();
}

void EDSThreadChangeElement::mpPushData(EDSScreenGrabberDataBase* apData)
{
    if (!mvEnabled.load()) {
        EDSScreenGrabberElement::mpPushData(apData);
        return;
    }
    std::lock_guard<std::mutex> lock(mvMutex);
    apData->mpRef(mvName);
    mvQueue.push_back(apData);
    mvSemaphore.release(1);
}

void EDSThreadChangeElement::mpStart()
{
    mvStopRequest.store(false);
    start(QThread::InheritPriority);
}

void EDSThreadChangeElement::mpStop()
{
    mvStopRequest.store(true);
    mvSemaphore.release(1);
    wait();
}

int EDSThreadChangeElement::mfGetQueueSize() const
{
    std::lock_guard<std::mutex> lock(mvMutex);
    return static_cast<int>(mvQueue.size());
}

void EDSThreadChangeElement::run()
{
    QElapsedTimer watchdog;
    watchdog.start();
    while (!mvStopRequest.load()) {
        if (watchdog.elapsed() > 60000) {
            LOL_DEBUG << QStringLiteral("[EDSThreadChangeElement::run] Thread %1 is still running.").arg(mvName);
            watchdog.restart();
        }
        mvSemaphore.acquire(1);
        if (mvStopRequest.load())
            return;
        EDSScreenGrabberDataBase* data = nullptr;
        {
            std::lock_guard<std::mutex> lock(mvMutex);
            if (!mvQueue.empty()) {
                data = mvQueue.front();
                mvQueue.erase(mvQueue.begin());
            }
        }
        if (!data) {
            LOL_WARNING << "[EDSThreadChangeElement::run] No data element found.";
            // Rest without the queue's lock, so that pushers are not held up meanwhile.
            QThread::msleep(200);
            continue;
        }
        QElapsedTimer work;
        work.start();
        if (mvNext)
            mvNext->mpPushData(data);
        data->mpUnRef(mvName);
        const int sleep = edsPacingSleepMs(work.elapsed(), mvMaximumCPULoad.load());
        if (sleep > 0) {
            mvSleptMs += sleep;
            QThread::msleep(static_cast<unsigned long>(sleep));
        }
    }
}

// ---- EDSDataPropagationElement

EDSDataPropagationElement::EDSDataPropagationElement(Clock aClock)
    : QObject(nullptr),
      EDSScreenGrabberElement(QStringLiteral("EDSDataPropagationElement")),
      mvClock(aClock ? std::move(aClock) : Clock(&propagationClockMs))
{
    qRegisterMetaType<EDSScreenGrabberDataWrapper>("EDSScreenGrabberDataWrapper");
    mvLogStart = mvClock();
}

void EDSDataPropagationElement::mpProcessData(EDSScreenGrabberDataBase* apData)
{
    auto* data = static_cast<EDSScreenGrabberData*>(apData);
    data->mpSetImage(nullptr);
    data->mpSetWorkImage(nullptr);

    const int64_t now = mvClock();
    if (!mvFrameRateTimerStarted) {
        mvFrameRateStart = now;
        mvFrameRateTimerStarted = true;
    }
    ++mvCount;
    const int64_t elapsed = now - mvFrameRateStart;
    if (elapsed >= 1000) {
        const float rate = static_cast<float>(mvCount) * 1000.0f / static_cast<float>(elapsed);
        mvCount = 0;
        mvFrameRateStart = now;
        emit sgActualFrameRateInfoAvailable(rate);
    }
    if (now - mvLogStart >= 10000) {
        LOL_DEBUG << QStringLiteral("Video timestamp: %1").arg(data->mvTimestamp);
        mvLogStart = now;
    }
    if (!data->mvEncodedOutput.isEmpty()) {
        data->mvLatency = data->mvAgeTimer.isValid() ? static_cast<int>(data->mvAgeTimer.elapsed()) : 0;
        emit sgVideoDataAvailable(EDSScreenGrabberDataWrapper(QStringLiteral("sgVideoDataAvailable"), data));
    }
}
