#include "upserver/pipeline/UPCapturingThread.h"

#include "upserver/pipeline/UPCapturingElement.h"
#include "upserver/pipeline/UPLoadPause.h"
#include "upserver/pipeline/UPScreenGrabberData.h"

#include "codecs/EDSTimestampProvider.h"
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSScreenGrabberImage.h"

#include <lol/lol.h>

#include <QElapsedTimer>
#include <QRect>

namespace {
constexpr int kIdleSleepMs = 10;
constexpr qint64 kAliveLogMs = 60000;
} // namespace

UPCapturingThread::UPCapturingThread(uint32_t index, UPCapturingElement* element, int left, int top, int width,
                                     int height, bool layered)
    : mvIndex(index), mvElement(element), mvLeft(left), mvTop(top), mvWidth(width), mvHeight(height),
      mvLayered(layered), mvLoadFactor(element->loadFactor())
{
}

UPCapturingThread::~UPCapturingThread()
{
    stopCapturing();
}

void UPCapturingThread::startCapturing()
{
    mvStopRequested.store(false);
    start(QThread::InheritPriority);
}

void UPCapturingThread::stopCapturing()
{
    mvStopRequested.store(true);
    wait();
}

void UPCapturingThread::run()
{
    QElapsedTimer alive;
    alive.start();
    int64_t idleMs = 0;
    std::unique_ptr<edscommon::Desktop> desktop;
    try {
        desktop = edscommon::desktopinterface::createDesktop();
    } catch (const std::exception& e) {
        LOL_ERROR << "[UPCapturingThread::run] No desktop: " << e.what();
    }
    const QRect rect(mvLeft, mvTop, mvWidth, mvHeight);
    while (!mvStopRequested.load()) {
        if (alive.elapsed() > kAliveLogMs) {
            LOL_DEBUG << "Capturing thread " << mvIndex << " is still running.";
            alive.restart();
        }
        EDSScreenGrabberDataBase* item = mvElement->takeQueuedData();
        auto* data = dynamic_cast<UPScreenGrabberData*>(item);
        if (!data) {
            if (item) // not a screen item: handed back as if never queued
                item->mpUnRef(mvElement->name());
            QThread::msleep(kIdleSleepMs);
            idleMs += kIdleSleepMs;
            continue;
        }
        data->timestamp = data->timestampProvider ? data->timestampProvider->getTimestamp() : 0;
        QElapsedTimer grab;
        grab.start();
        const bool grabbed = desktop && data->image() && desktop->mfGrabScreenRect(rect, mvLayered, data->image());
        if (!grabbed)
            LOL_ERROR << "Could not grab screen data.";
        const int64_t pause = UPLoadPause::capturePauseMs(mvLoadFactor, grab.elapsed(), idleMs);
        idleMs = 0;
        mvElement->forwardCapturedData(item);
        if (pause > 0)
            QThread::msleep(static_cast<unsigned long>(pause));
    }
}
