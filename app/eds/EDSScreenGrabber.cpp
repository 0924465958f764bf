#include "eds/EDSScreenGrabber.h"

#include "codecs/EDSTimestampProvider.h"
#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSCapturingElement.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSOverlayRenderer.h"
#include "eds/EDSProcessingElements.h"
#include "eds/EDSScreenGrabberImage.h"
#include "eds/EDSTolviCapturingElement.h"

#include <lol/Logger.h>
#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QPainter>
#include <QSemaphore>

#include <algorithm>

namespace {
const QString kGrabberOwner = QStringLiteral("EDSScreenGrabber");
const QString kSignalOwner = QStringLiteral("sgVideoDataAvailable");
constexpr int kPoolLimit = 20;

std::atomic<int> gDataNumber{0};
std::atomic<int> gImageNumber{0};

// Tells the preview that its frame has been captured.
class PreviewSink : public EDSScreenGrabberElement {
public:
    PreviewSink() : EDSScreenGrabberElement(QStringLiteral("EDSPreviewSink")) {}
    void mpProcessData(EDSScreenGrabberDataBase*) override { delivered.release(1); }
    QSemaphore delivered;
};

void paintOverlay(const QString& description, QPaintDevice* device, bool blackOnError)
{
    QDomDocument document;
    if (document.setContent(description)) {
        EDSOverlayRenderer renderer;
        renderer.mpSetDocument(document);
        renderer.mpRender(device);
    } else if (blackOnError) {
        QPainter painter(device);
        painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::black);
    }
}

QString percent(int64_t part, int64_t whole)
{
    return QString::number(whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0, 'f', 2);
}
} // namespace

// ---- EDSScreenGrabber

EDSScreenGrabber::EDSScreenGrabber(EDSGrabberHost* apServer, EDSScreenGrabberThread* apThread,
                                   EDSTimestampProvider* apProvider)
    : QObject(nullptr), mvServer(apServer), mvTimestampProvider(apProvider), mvThread(apThread)
{
    mvDesktop = edscommon::desktopinterface::createDesktop();
    const QString inputDesktop = mvDesktop ? mvDesktop->mfGetInputDesktopName() : QString();
    mvThreadDesktopName = mvDesktop ? mvDesktop->mfGetThreadDesktopName() : QString();
    if (mvServer && mvServer->mfIsRunningAsService() && mvDesktop) {
        LOL_DEBUG << QStringLiteral("EDS runs in a service. Name of input desktop: %1 - Name of thread desktop: %2.")
                         .arg(inputDesktop, mvThreadDesktopName);
        QString error;
        mvDesktop->mpSwitchToInputDesktop(&error);
        if (inputDesktop != mvThreadDesktopName) {
            QString now = mvDesktop->mfGetThreadDesktopName();
            if (now != mvThreadDesktopName) {
                LOL_DEBUG << QStringLiteral("Thread desktop switched to: %1.").arg(now);
                mvThreadDesktopName = now;
            } else {
                LOL_DEBUG << QStringLiteral("Could not switch thread desktop to input desktop. %1").arg(error);
                QThread::msleep(1000);
                LOL_DEBUG << "Re-trying to switch thread desktop to input desktop.";
                QString second;
                mvDesktop->mpSwitchToInputDesktop(&second);
                now = mvDesktop->mfGetThreadDesktopName();
                if (now == mvThreadDesktopName)
                    LOL_DEBUG << QStringLiteral(
                                     "Second attempt to switch thread desktop to input desktop has failed also. %1.")
                                     .arg(second);
                else
                    mvThreadDesktopName = now;
            }
        }
    } else {
        LOL_DEBUG << QStringLiteral("EDS is not running in a service. Name of input desktop: %1 - Name of thread "
                                    "desktop: %2.")
                         .arg(inputDesktop, mvThreadDesktopName);
    }
}

EDSScreenGrabber::~EDSScreenGrabber() = default;

void EDSScreenGrabber::mpSetTargetResolution(int aWidth, int aHeight, int aRightPadding, int aBottomPadding)
{
    std::lock_guard<std::mutex> lock(mvMutex);
    mvTargetWidth = aWidth;
    mvTargetHeight = aHeight;
    mvRightPadding = aRightPadding;
    mvBottomPadding = aBottomPadding;
}

void EDSScreenGrabber::mpRun(bool aPreview)
{
    if (aPreview) {
        LOL_DEBUG << "Entering screen grabber thread to capture preview.";
        mpRunPreview();
        LOL_DEBUG << "Exiting screen grabber thread that captured preview.";
    } else {
        LOL_DEBUG << "Entering screen grabber thread.";
        mpRunInStreamingMode();
        LOL_DEBUG << "Exiting screen grabber thread.";
    }
}

EDSScreenGrabberDataBase* EDSScreenGrabber::mfGetFreeData(std::vector<EDSScreenGrabberDataBase*>& aPool, int aLimit,
                                                          int64_t* apWaited)
{
    for (;;) {
        if (mvStopRequested.load())
            return nullptr;
        for (auto it = aPool.begin(); it != aPool.end(); ++it) {
            if (!(*it)->isShared()) {
                EDSScreenGrabberDataBase* item = *it;
                aPool.erase(it);
                aPool.push_back(item);
                return item;
            }
        }
        if (static_cast<int>(aPool.size()) < aLimit) {
            auto* item = new EDSScreenGrabberData(++gDataNumber, mvTimestampProvider);
            item->mpRef(QString());
            LOL_DEBUG << "Creating new screen grabber data item.";
            aPool.push_back(item);
            return item;
        }
        QThread::msleep(10);
        *apWaited += 10;
    }
}

EDSScreenGrabberImage* EDSScreenGrabber::mfGetScreenGrabberImage(std::vector<EDSScreenGrabberDataBase*>& aPool,
                                                                 int aLimit, int64_t* apWaited)
{
    int64_t waitedHere = 0;
    for (;;) {
        if (mvStopRequested.load())
            return nullptr;
        for (auto it = aPool.begin(); it != aPool.end(); ++it) {
            if (!(*it)->isShared()) {
                EDSScreenGrabberDataBase* item = *it;
                aPool.erase(it);
                aPool.push_back(item);
                return static_cast<EDSScreenGrabberImage*>(item);
            }
        }
        if (static_cast<int>(aPool.size()) < aLimit) {
            auto* image = new EDSScreenGrabberImage(++gImageNumber);
            image->mpRef(QString());
            LOL_DEBUG << "Creating new screen grabber image buffer.";
            aPool.push_back(image);
            return image;
        }
        if (waitedHere > 1000) {
            LOL_WARNING << "[EDSScreenGrabber::mfGetScreenGrabberImage] Could not get available image buffer in time.";
            return nullptr;
        }
        QThread::msleep(10);
        waitedHere += 10;
        *apWaited += 10;
    }
}

void EDSScreenGrabber::mpPaintOverrideOverlay(QPaintDevice* apDevice)
{
    paintOverlay(mvOverrideOverlay, apDevice, true);
}

void EDSScreenGrabber::mpPaintOnTopOverlay(QPaintDevice* apDevice)
{
    paintOverlay(mvOnTopOverlay, apDevice, false);
}

void EDSScreenGrabber::mpPaintInputDesktopMessage(QPaintDevice* apDevice)
{
    paintOverlay(mvInputDesktopMessage, apDevice, true);
}

void EDSScreenGrabber::mpRunInStreamingMode()
{
    const float load = static_cast<float>(mvServer->mfGetMaximumCPULoad() / 100.0);
    LOL_DEBUG << "Starting screen grabber in streaming mode. Max. CPU load: " << load;
    LOL_DEBUG << "[EDSScreenGrabber::mpRunInStreamingMode] Initializing capturing and encoding pipeline.";

    std::unique_ptr<EDSCapturingElementBase> source;
    const bool engineSource = mvServer->mfGetCapturingEngineType() != 1;
    if (!engineSource) {
        LOL_DEBUG << "Creating EDSCapturingElement.";
        source = std::make_unique<EDSCapturingElement>(mvDesktop.get());
        source->mpSetMaximumCPULoad(load);
    } else {
        LOL_DEBUG << "Creating EDSTolviCapturingElement.";
        source = std::make_unique<EDSTolviCapturingElement>(mvServer->mfGetCapturingEngineType(), mvTimestampProvider,
                                                             mvScreenNumber.load(), mvX1.load(), mvY1.load(),
                                                             mvX2.load(), mvY2.load(), mvRotation.load());
    }
    const int codecType = mvServer->mfGetCodecType();
    EDSCodec* codec = mvServer->mfGetCodec();

    LOL_DEBUG << "Creating EDSThreadChangeElement.";
    auto change1 = std::make_unique<EDSThreadChangeElement>();
    change1->mpSetName(QStringLiteral("EDSThreadChangeElement_1"));
    change1->mpSetMaximumCPULoad(load);
    change1->mpStart();
    source->mpSetNextElement(change1.get());
    LOL_DEBUG << "Creating EDSAVSyncElement.";
    auto avSync = std::make_unique<EDSAVSyncElement>();
    change1->mpSetNextElement(avSync.get());
    LOL_DEBUG << "Creating EDSScalingElement.";
    auto scaling = std::make_unique<EDSScalingElement>();
    scaling->mpSetEnabled(true);
    avSync->mpSetNextElement(scaling.get());
    LOL_DEBUG << "Creating EDSPaddingElement.";
    auto padding = std::make_unique<EDSPaddingElement>();
    padding->mpSetEnabled(true);
    scaling->mpSetNextElement(padding.get());
    LOL_DEBUG << "Creating EDSThreadChangeElement.";
    auto change2 = std::make_unique<EDSThreadChangeElement>();
    change2->mpSetName(QStringLiteral("EDSThreadChangeElement_2"));
    change2->mpSetMaximumCPULoad(load);
    change2->mpStart();
    padding->mpSetNextElement(change2.get());
    EDSScreenGrabberElement* last = change2.get();
    std::unique_ptr<EDSH264EncodingElement> h264;
    std::unique_ptr<EDSFindDifferencesElement> findDifferences;
    std::unique_ptr<EDSEncodingElement> encoding;
    if (codecType == 2) {
        LOL_DEBUG << "Creating EDSH264EncodingElement.";
        h264 = std::make_unique<EDSH264EncodingElement>();
        h264->mpSetMaximumCPULoad(load);
        h264->mpSetCodec(codec);
        last->mpSetNextElement(h264.get());
        last = h264.get();
    } else {
        // The block codec needs the changed region and its own encoding step.
        LOL_DEBUG << "Creating EDSFindDifferencesElement.";
        findDifferences = std::make_unique<EDSFindDifferencesElement>();
        findDifferences->mpSetMaximumCPULoad(load);
        last->mpSetNextElement(findDifferences.get());
        LOL_DEBUG << "Creating EDSEncodingElement.";
        encoding = std::make_unique<EDSEncodingElement>();
        encoding->mpSetMaximumCPULoad(load);
        encoding->mpSetCodec(codec);
        findDifferences->mpSetNextElement(encoding.get());
        last = encoding.get();
    }
    LOL_DEBUG << "Creating EDSDataPropagationElement.";
    auto propagation = std::make_unique<EDSDataPropagationElement>();
    propagation->mpSetMaximumCPULoad(load);
    last->mpSetNextElement(propagation.get());
    const QMetaObject::Connection videoConnection = connect(
        propagation.get(), &EDSDataPropagationElement::sgVideoDataAvailable, mvServer, &EDSGrabberHost::mpOnVideoDataAvailable);
    const QMetaObject::Connection rateConnection =
        connect(propagation.get(), &EDSDataPropagationElement::sgActualFrameRateInfoAvailable, mvServer,
                &EDSGrabberHost::mpOnActualFrameRateInfoAvailable);
    LOL_DEBUG << "[EDSScreenGrabber::mpRunInStreamingMode] Initializing capturing and encoding pipeline finished.";

    std::vector<EDSScreenGrabberDataBase*> dataPool, imagePoolA, imagePoolB;
    QElapsedTimer statistics, pacing;
    statistics.start();
    pacing.start();
    int64_t waitedData = 0, waitedImages = 0, pausedTime = 0;
    int frameInterval = 0;
    bool wasPaused = false;
    int previousWidth = -1, previousHeight = -1;
    LOL_DEBUG << "Starting capturing and encoding.";
    mvStopRequested.store(false);

    while (!mvStopRequested.load()) {
        if (statistics.elapsed() > 20000) {
            if (lol::hasHandlers(lol::getThreadLogger()))
                writeStatistics(dataPool, imagePoolA, statistics.elapsed(), waitedData, waitedImages, pausedTime,
                                change1.get());
            waitedData = waitedImages = pausedTime = 0;
            statistics.restart();
        }
        if (engineSource && mvCompositionBackupRequested.load())
            mvCompositionBackupRequested.store(false);
        if (mvPaused.load()) {
            if (!wasPaused) {
                LOL_DEBUG << "[EDSScreenGrabber::mpRunInStreamingMode] Pausing capturing element.";
                source->mpSetPaused(true);
                wasPaused = true;
            }
            QThread::msleep(10);
            pausedTime += 10;
            continue;
        }
        if (wasPaused) {
            LOL_DEBUG << "[EDSScreenGrabber::mpRunInStreamingMode] Resuming capturing element.";
            source->mpSetPaused(false);
            source->mpRefresh();
            wasPaused = false;
        }
        auto* data = static_cast<EDSScreenGrabberData*>(mfGetFreeData(dataPool, kPoolLimit, &waitedData));
        if (!data)
            continue;
        data->mpRef(kGrabberOwner);
        EDSScreenGrabberImage* frame = mfGetScreenGrabberImage(imagePoolA, kPoolLimit, &waitedImages);
        if (!frame) {
            data->mpUnRef(kGrabberOwner);
            continue;
        }
        frame->mpRef(kGrabberOwner);
        EDSScreenGrabberImage* work = mfGetScreenGrabberImage(imagePoolB, kPoolLimit, &waitedImages);
        if (!work) {
            frame->mpUnRef(kGrabberOwner);
            data->mpUnRef(kGrabberOwner);
            continue;
        }
        work->mpRef(kGrabberOwner);

        int targetWidth, targetHeight, rightPadding, bottomPadding;
        bool sizeChanged;
        {
            std::lock_guard<std::mutex> lock(mvMutex);
            sizeChanged = mvTargetWidth != previousWidth || mvTargetHeight != previousHeight;
            targetWidth = previousWidth = mvTargetWidth;
            targetHeight = previousHeight = mvTargetHeight;
            rightPadding = mvRightPadding;
            bottomPadding = mvBottomPadding;
        }
        const bool alphaBlending = mvCaptureAlphaBlending.load();
        int rotation = 0;
        const QRect area = mvServer->mfGetCaptureRect(&rotation);
        source->mpSetCaptureArea(area.x(), area.y(), area.width(), area.height(), alphaBlending, rotation);
        if (sizeChanged)
            source->mpRefresh();

        data->mpSetImage(frame);
        data->mpSetWorkImage(work);
        data->mvTargetWidth = targetWidth;
        data->mvTargetHeight = targetHeight;
        data->mvRightPadding = rightPadding;
        data->mvBottomPadding = bottomPadding;
        data->mvFrameNumber = ++mvFrameCounter;
        data->mvChangedRegion = QRegion();
        data->mvEncodedOutput.clear();
        data->mvChangedRegionValid = false;
        data->mvAVSyncTest = mvAVSyncTest.load();
        data->mvFrameInterval = frameInterval;
        data->mvAgeTimer.start();
        data->mvLastUseTimer.start();
        data->mvCodecType = codecType;

        source->mpPushData(data);
        work->mpUnRef(kGrabberOwner);
        frame->mpUnRef(kGrabberOwner);
        data->mpUnRef(kGrabberOwner);

        const float rate = mvServer->mfGetCurrentFrameRate();
        if (rate > 0.0f) {
            frameInterval = frameIntervalMs(rate);
            const int64_t rest = std::min<int64_t>(frameInterval - pacing.elapsed(), 1000);
            if (rest > 0)
                QThread::msleep(static_cast<unsigned long>(rest));
        }
        pacing.restart();
        QCoreApplication::processEvents();
    }

    LOL_DEBUG << "[EDSScreenGrabber::mpRunInStreamingMode] End of capturing loop.";
    source->mpStopCapture();
    change1->mpStop();
    change2->mpStop();
    disconnect(videoConnection);
    disconnect(rateConnection);

    // Items still queued in the stopped thread-change elements are released when those are deleted
    // below, and queued signal copies by the host: neither is waited for.
    const auto waitsFor = [&](const QString& owner) {
        return !owner.startsWith(kSignalOwner) && owner != change1->mfGetName() && owner != change2->mfGetName();
    };
    int64_t drained = 0;
    QString lastLogged;
    for (bool held = true; held;) {
        held = false;
        for (EDSScreenGrabberDataBase* item : dataPool) {
            if (!item->isShared())
                continue;
            for (const QString& owner : item->owners()) {
                if (!waitsFor(owner))
                    continue;
                if (owner != lastLogged) {
                    LOL_DEBUG << QStringLiteral("-> Waiting because <<%1>> is still locking data item %2.")
                                     .arg(owner)
                                     .arg(item->type());
                    lastLogged = owner;
                }
                held = true;
                break;
            }
            if (held)
                break;
        }
        if (held) {
            QThread::msleep(20);
            drained += 20;
            if (drained > 5000) {
                LOL_ERROR << "Not all data items were fully processed before screen grabber thread was stopped after "
                             "five seconds.";
                break;
            }
        }
    }
    LOL_DEBUG << QStringLiteral("Time waited to process data events: %1 ms.").arg(drained);
    source.reset();
    avSync.reset();
    scaling.reset();
    padding.reset();
    change1.reset();
    change2.reset();
    h264.reset();
    findDifferences.reset();
    encoding.reset();
    propagation.reset();
    for (auto* pool : {&dataPool, &imagePoolA, &imagePoolB}) {
        for (EDSScreenGrabberDataBase* item : *pool)
            item->mpUnRef(QString());
        pool->clear();
    }
}

void EDSScreenGrabber::writeStatistics(const std::vector<EDSScreenGrabberDataBase*>& dataPool,
                                       const std::vector<EDSScreenGrabberDataBase*>& imagePool, int64_t sinceReportMs,
                                       int64_t waitedData, int64_t waitedImages, int64_t paused,
                                       EDSThreadChangeElement* first)
{
    LOL_DEBUG << "Screen scraping stats:";
    LOL_DEBUG << "======================";
    if (first->isFinished())
        LOL_DEBUG << "\tThe capturing thread change element is no longer running.";
    LOL_DEBUG << (mvPaused.load() ? "\tState: paused" : "\tState: running");
    LOL_DEBUG << QStringLiteral("\tFramerate: %1 fps").arg(mvServer->mfGetCurrentFrameRate());
    LOL_DEBUG << "\tData items:";
    LOL_DEBUG << QStringLiteral("\t\tNumber of data elements in thread change element: %1.").arg(first->mfGetQueueSize());
    int free = 0;
    for (EDSScreenGrabberDataBase* item : dataPool) {
        if (!item->isShared()) {
            ++free;
            continue;
        }
        auto* data = static_cast<EDSScreenGrabberData*>(item);
        LOL_DEBUG << QStringLiteral("\t\t* Data %1 has refcount %2 and was last used %3 ms ago.")
                         .arg(item->type())
                         .arg(item->referenceCount())
                         .arg(data->mvLastUseTimer.isValid() ? data->mvLastUseTimer.elapsed() : 0);
        for (const QString& owner : item->owners())
            LOL_DEBUG << QStringLiteral("\t\t -> locked by %1").arg(owner);
    }
    LOL_DEBUG << QStringLiteral("\t\tFree datas: %1/%2.").arg(free).arg(dataPool.size());
    LOL_DEBUG << QStringLiteral("\t\tPercentage waited for data items: %1 %").arg(percent(waitedData, sinceReportMs));
    LOL_DEBUG << "\tImage items:";
    free = 0;
    for (EDSScreenGrabberDataBase* item : imagePool) {
        if (!item->isShared()) {
            ++free;
            continue;
        }
        LOL_DEBUG << QStringLiteral("\t\t* Image %1 has refcount %2.").arg(item->type()).arg(item->referenceCount());
        for (const QString& owner : item->owners())
            LOL_DEBUG << QStringLiteral("\t\t -> locked by %1").arg(owner);
    }
    LOL_DEBUG << QStringLiteral("\t\tFree images: %1/%2.").arg(free).arg(imagePool.size());
    LOL_DEBUG << QStringLiteral("\t\tPercentage waited for image items: %1 %").arg(percent(waitedImages, sinceReportMs));
    LOL_DEBUG << QStringLiteral("\tPercentage paused: %1 %").arg(percent(paused, sinceReportMs));
}

void EDSScreenGrabber::mpRunPreview()
{
    const QRect area = mvServer->mfGetCaptureRect(nullptr);
    if (area.width() == 0 || area.height() == 0)
        return;
    auto* data = new EDSScreenGrabberData(0, mvTimestampProvider);
    data->mpRef(QString());
    auto* image = new EDSScreenGrabberImage(0);
    data->mpSetImage(image); // the item's reference keeps it
    PreviewSink sink;
    {
        EDSCapturingElement element(mvDesktop.get());
        element.mpSetNextElement(&sink);
        element.mpSetCaptureArea(area.x(), area.y(), area.width(), area.height(), false, mvRotation.load());
        element.mpPushData(data);
        // The frame is posted once it has been captured; a stop request ends the wait.
        bool captured = false;
        while (!captured && !mvStopRequested.load())
            captured = sink.delivered.tryAcquire(1, 50);
        if (captured)
            QCoreApplication::postEvent(mvServer, new EDSPreviewCapturedEvent(image), Qt::NormalEventPriority);
    }
    data->mpUnRef(QString());
}

// ---- EDSScreenGrabberThread

QString EDSScreenGrabberThread::defaultInputDesktopMessage()
{
    return QStringLiteral(
        "<EDSOverlay margin='30' backgroundColor='#000000'><EDSOverlayLabel text='Please install EDS as a service to "
        "view the winlogon desktop' fontSize='20' color='#FFFF00' x='10' y='10' width='100%' horizontalAlign='center' "
        "verticalAlign='center'/></EDSOverlay>");
}

EDSScreenGrabberThread::EDSScreenGrabberThread(EDSGrabberHost* apServer, EDSTimestampProvider* apProvider)
    : EDSThread(QStringLiteral("EDSScreenGrabberThread")),
      mvServer(apServer),
      mvTimestampProvider(apProvider),
      mvScreenNumber(edscommon::desktopinterface::getPrimaryScreenNumber()),
      mvInputDesktopMessage(defaultInputDesktopMessage())
{
}

EDSScreenGrabberThread::~EDSScreenGrabberThread()
{
    mpStop();
}

void EDSScreenGrabberThread::mpStart(bool aPreview)
{
    if (isRunning())
        return;
    LOL_DEBUG << "Starting screen grabber thread.";
    mvPreviewMode.store(aPreview);
    start(QThread::InheritPriority);
}

void EDSScreenGrabberThread::mpStop()
{
    if (!isRunning())
        return;
    LOL_DEBUG << "Stopping screen grabbing thread.";
    int64_t waited = 0;
    bool reported = false;
    for (;;) {
        withGrabber([](EDSScreenGrabber* g) { g->mvStopRequested.store(true); });
        if (wait(50))
            return;
        waited += 50;
        if (waited % 1000 == 0)
            LOL_DEBUG << QStringLiteral("Still attempting to stop screen grabbing thread. %1s").arg(waited / 1000);
        if (waited > 8000 && !reported) {
            // Its objects would be deleted under it: keep asking and waiting.
            LOL_ERROR << "Screen grabbing thread did not stop within 8050 ms; still waiting for it.";
            reported = true;
        }
    }
}

void EDSScreenGrabberThread::run()
{
    auto* grabber = new EDSScreenGrabber(mvServer, this, mvTimestampProvider);
    {
        std::lock_guard<std::mutex> lock(mvGrabberMutex);
        mvGrabber = grabber;
        grabber->mvCaptureAlphaBlending.store(mvCaptureAlphaBlending);
        if (mvOverrideActive) {
            grabber->mvOverrideOverlay = mvOverrideOverlay;
            grabber->mvOverrideActive.store(true);
        }
        grabber->mvInputDesktopMessage = mvInputDesktopMessage;
        grabber->mvOnTopOverlay = mvOnTopOverlay;
        grabber->mvAVSyncTest.store(mvAVSyncTest);
        grabber->mpSetTargetResolution(mvTargetWidth, mvTargetHeight, mvRightPadding, mvBottomPadding);
        grabber->mvScreenNumber.store(mvScreenNumber);
        grabber->mvX1.store(mvX1);
        grabber->mvY1.store(mvY1);
        grabber->mvX2.store(mvX2);
        grabber->mvY2.store(mvY2);
        grabber->mvRotation.store(mvRotation);
        grabber->mvPaused.store(mvPaused.load());
    }
    grabber->mpRun(mvPreviewMode.load());
    {
        std::lock_guard<std::mutex> lock(mvGrabberMutex);
        mvGrabber = nullptr;
    }
    delete grabber;
}

void EDSScreenGrabberThread::mpPause()
{
    if (mvPaused.load())
        return;
    LOL_DEBUG << "Pausing screen grabber at timestamp " << (mvTimestampProvider ? mvTimestampProvider->getTimestamp() : 0u) << ".";
    std::lock_guard<std::mutex> lock(mvGrabberMutex);
    mvPaused.store(true);
    if (mvGrabber)
        mvGrabber->mvPaused.store(true);
}

void EDSScreenGrabberThread::mpResume()
{
    if (!mvPaused.load())
        return;
    LOL_DEBUG << "Resuming screen grabber.";
    std::lock_guard<std::mutex> lock(mvGrabberMutex);
    mvPaused.store(false);
    if (mvGrabber)
        mvGrabber->mvPaused.store(false);
}

void EDSScreenGrabberThread::mpSetCaptureAlphaBlending(bool aOn)
{
    if (aOn == mvCaptureAlphaBlending)
        return;
    mvCaptureAlphaBlending = aOn;
    withGrabber([aOn](EDSScreenGrabber* g) { g->mvCaptureAlphaBlending.store(aOn); });
}

void EDSScreenGrabberThread::mpSetAVSyncTest(bool aOn)
{
    if (aOn == mvAVSyncTest)
        return;
    mvAVSyncTest = aOn;
    withGrabber([aOn](EDSScreenGrabber* g) { g->mvAVSyncTest.store(aOn); });
}

void EDSScreenGrabberThread::mpSetScreenID(int aScreen)
{
    mvScreenNumber = aScreen;
    withGrabber([aScreen](EDSScreenGrabber* g) { g->mvScreenNumber.store(aScreen); });
}

void EDSScreenGrabberThread::mpSetScreenRect(int aX1, int aY1, int aX2, int aY2)
{
    mvX1 = aX1;
    mvY1 = aY1;
    mvX2 = aX2;
    mvY2 = aY2;
    withGrabber([=](EDSScreenGrabber* g) {
        g->mvX1.store(aX1);
        g->mvY1.store(aY1);
        g->mvX2.store(aX2);
        g->mvY2.store(aY2);
    });
}

void EDSScreenGrabberThread::mpSetRotation(int aRotation)
{
    mvRotation = aRotation;
    withGrabber([aRotation](EDSScreenGrabber* g) { g->mvRotation.store(aRotation); });
}

void EDSScreenGrabberThread::mpSetTargetResolution(int aWidth, int aHeight, int aRightPadding, int aBottomPadding)
{
    if (aWidth == mvTargetWidth && aHeight == mvTargetHeight && aRightPadding == mvRightPadding
        && aBottomPadding == mvBottomPadding)
        return;
    mvTargetWidth = aWidth;
    mvTargetHeight = aHeight;
    mvRightPadding = aRightPadding;
    mvBottomPadding = aBottomPadding;
    withGrabber([=](EDSScreenGrabber* g) { g->mpSetTargetResolution(aWidth, aHeight, aRightPadding, aBottomPadding); });
}

void EDSScreenGrabberThread::restartWithOverlay(const std::function<void()>& store)
{
    const bool wasRunning = isRunning();
    mpStop();
    store();
    if (wasRunning)
        mpStart(mvPreviewMode.load());
}

void EDSScreenGrabberThread::mpSetOnTopOverlay(const QString& aOverlay)
{
    if (aOverlay == mvOnTopOverlay)
        return;
    restartWithOverlay([&] { mvOnTopOverlay = aOverlay; });
}

void EDSScreenGrabberThread::mpSetInputDesktopMessage(const QString& aOverlay)
{
    if (aOverlay == mvInputDesktopMessage)
        return;
    restartWithOverlay([&] { mvInputDesktopMessage = aOverlay; });
}

void EDSScreenGrabberThread::mpSetOverrideOverlay(const QString& aOverlay)
{
    if (mvOverrideActive && aOverlay == mvOverrideOverlay)
        return;
    restartWithOverlay([&] {
        mvOverrideOverlay = aOverlay;
        mvOverrideActive = true;
    });
}

void EDSScreenGrabberThread::mpClearOverrideOverlay()
{
    if (!mvOverrideActive)
        return;
    mpStop();
    mvOverrideActive = false;
    mpStart(mvPreviewMode.load());
}

void EDSScreenGrabberThread::mpRequestRefresh()
{
    withGrabber([](EDSScreenGrabber* g) { g->mvRefreshRequested.store(true); });
}

void EDSScreenGrabberThread::mpRequestPreview()
{
    withGrabber([](EDSScreenGrabber* g) { g->mvPreviewRequested.store(true); });
}

void EDSScreenGrabberThread::mpRequestCompositionBackup()
{
    withGrabber([](EDSScreenGrabber* g) { g->mvCompositionBackupRequested.store(true); });
}
